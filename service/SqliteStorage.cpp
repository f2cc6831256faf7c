/*
 * Implements the storage interfaces on SQLite. SqliteStorage keeps a pool of idle connections for
 * single requests and one reusable connection for batches. begin() borrows a pooled connection and
 * wraps it in a SqliteSession that opens its own transaction. beginBatch() wraps the batch
 * connection in a SqliteBatch, whose begin() hands out sessions that each run inside a savepoint
 * of the batch's single transaction. Batch commits only reach the write-ahead log: committedTo()
 * remembers which files they went to, and makeDurable() later flushes that log and checks that the
 * database still sits at its path. Every query renames columns to the field names the client
 * reads, through AS.
 */
#include "SqliteStorage.h"

#include "LogCheckpointer.h"
#include "ServerSecret.h"
#include "SqliteConnection.h"
#include "SqliteSchema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// An absent filter binds NULL, which the "?n IS NULL OR …" conditions of roster and ratingSelect
// read as no condition at all.
SqlValue optionalParam(const std::optional<std::string>& value)
{
    if (value)
        return *value;
    return nullptr;
}

std::string idText(std::int64_t id) { return std::to_string(id); }


// ORDER BY cannot take a bound parameter; the clause is picked from this fixed list only.
std::string orderClause(ListOrder order, const std::string& fallback)
{
    // The fallback column always ends the clause as a tie-breaker. {Stars, descending} with
    // fallback "c.id" gives " ORDER BY c.stars DESC, c.id", and SortKey::None gives " ORDER BY
    // c.id".
    const char* column = nullptr;
    switch (order.key) {
    case SortKey::None:
        return " ORDER BY " + fallback;
    case SortKey::ServiceCount:
        column = "c.service_count";
        break;
    case SortKey::Stars:
        column = "c.stars";
        break;
    case SortKey::Grade:
        column = "s.grade";
        break;
    case SortKey::Money:
        column = "s.money";
        break;
    case SortKey::Hots:
        column = "s.hots";
        break;
    }
    return std::string(" ORDER BY ") + column + (order.descending ? " DESC, " : " ASC, ") + fallback;
}

// Rows for the student queries. Constant columns such as BirthDay and City come back as empty
// texts. A student without a school gets empty school fields through the LEFT JOIN and COALESCE.
// password_hash is selected only so that accountFrom can split it off or the caller can erase it.
const char* const studentSelect = R"sql(
SELECT s.id AS ID, s.phone AS phone, s.phone AS UserName, s.name AS Name, s.nick_name AS NickName,
       s.sex AS Sex, s.card AS Card, '' AS BirthDay, '' AS City,
       COALESCE(sc.city_name, '') AS CityName, COALESCE(sc.province_name, '') AS ProvinceName,
       s.created_at AS CreateDT, COALESCE(s.enrolment_id, '') AS BMBiaoID,
       COALESCE(s.enrolment_id, '') AS JXXueyuanID, COALESCE(s.school_id, '') AS OrgID,
       COALESCE(sc.name, '') AS OrgName, s.authenticated AS IFRegERP, s.licence_status AS IFJiaZheng,
       s.status AS Status, '0' AS IFLH, s.password_hash AS password_hash
FROM students s LEFT JOIN schools sc ON sc.id = s.school_id
)sql";

// Because the join is inner, an account whose school row cannot be found is not returned. Role and
// status labels are computed here, and any status other than '1' gets the second label.
const char* const staffSelect = R"sql(
SELECT a.id AS ID, a.user_name AS UserName, COALESCE(a.mobile, '') AS Mobile, a.name AS Name,
       a.card AS Card, a.role AS Type, CASE a.role WHEN '1' THEN '驾校管理员' ELSE '教练' END AS TypeName,
       a.school_id AS OrgID, sc.name AS JX_OrgName, COALESCE(a.coach_id, '') AS JiaoLianID,
       a.status AS Status, CASE a.status WHEN '1' THEN '正常' ELSE '停用' END AS StatusName,
       sc.city_name AS CityName, sc.province_name AS ProvinceName, a.password_hash AS password_hash
FROM staff_accounts a JOIN schools sc ON sc.id = a.school_id
)sql";

// Statuses '0', '4' and '5' get their own labels; every other status reads as the general learning
// label.
const char* const enrolmentSelect = R"sql(
SELECT e.id AS ID, e.id AS BMBiaoID, e.school_id AS OrgID, e.name AS Name, e.card AS Card, e.phone AS phone,
       e.enrolled_at AS BMDT, e.paid_at AS JFDT, e.status AS Status,
       CASE e.status WHEN '0' THEN '已报名' WHEN '4' THEN '科目二学习中' WHEN '5' THEN '科目三学习中'
                     ELSE '学习中' END AS StatusName
FROM enrolments e
)sql";

// The coach of a student's general bookings, as a subquery of the student ?1: the coach assigned
// last for the subject being learned ("4": subject two, "5": subject three).
const char* const ownCoachOfStudent1 = R"sql(
        SELECT a.coach_id FROM students s JOIN subject_assignments a ON a.enrolment_id = s.enrolment_id
        WHERE s.id = ?1 AND a.subject = CASE s.status WHEN '4' THEN '2' WHEN '5' THEN '3' END
        ORDER BY a.id DESC LIMIT 1)sql";

// Ends in "WHERE 1 = 1" so that bookings() can append each filter as " AND …" without tracking
// whether a condition came first. An undecided approval ('') is shown as a single space.
const char* const bookingSelect = R"sql(
SELECT b.id AS ID, b.coach_id AS JiaoLianID, c.name AS JiaoLianName, c.mobile AS JiaoLianMobile,
       c.car_no AS CarNo, b.school_id AS OrgID, b.student_id AS SysRegID, b.student_name AS YuyueName,
       b.student_mobile AS YuyueMobile, b.start_at AS SDT, b.end_at AS EDT, b.day AS YuyueDT,
       b.created_at AS OpDT, b.booking_type AS type,
       CASE b.booking_type WHEN '1' THEN '普通预约' WHEN '2' THEN '自由预约' WHEN '3' THEN '陪练' ELSE '' END AS Typename,
       CASE b.approval WHEN '' THEN ' ' ELSE b.approval END AS IFTongyi,
       b.settled AS ifjs, CASE b.settled WHEN '1' THEN '已结算' ELSE '未结算' END AS IFJSName,
       b.remark AS Remark, '' AS IFTo, b.subject AS km
FROM bookings b JOIN coaches c ON c.id = b.coach_id
WHERE 1 = 1)sql";

// Each of ?1 to ?5 may be NULL to leave its condition out. Both date bounds are inclusive and
// compare as text, which orders correctly in the stored "YYYY-MM-DD HH:MM:SS" form.
const char* const ratingSelect = R"sql(
SELECT r.id AS ID, r.coach_id AS JiaoLianID, c.name AS JiaoLianName, c.mobile AS JiaoLianMobile,
       c.car_no AS CarNo, r.school_id AS OrgID, r.student_id AS SysRegID, r.rater_name AS PingjiaName,
       r.remark AS Remark, r.rated_at AS PingjiaDT, r.stars AS PingJiaType_1, r.answer AS PingJiaType_2
FROM ratings r JOIN coaches c ON c.id = r.coach_id
WHERE (?1 IS NULL OR r.coach_id = ?1) AND (?2 IS NULL OR r.student_id = ?2)
  AND (?3 IS NULL OR r.school_id = ?3) AND (?4 IS NULL OR r.rated_at >= ?4)
  AND (?5 IS NULL OR r.rated_at <= ?5)
ORDER BY r.rated_at DESC, r.id DESC
)sql";

const char* const coachSelect = R"sql(
SELECT c.id AS ID, c.id AS JiaoLianID, c.name AS JiaoLianName, c.mobile AS JiaoLianMobile, c.school_id AS OrgID,
       c.car_no AS CarNo, c.car_type AS CarType, c.teaching_years AS Jiaoling, c.service_count AS FWShu,
       c.stars AS xingji, c.photo_path AS PathUrl, c.subject AS KM
FROM coaches c
)sql";

const char* const schoolSelect = R"sql(
SELECT s.id AS ID, s.name AS Name, s.address AS Address, s.hots AS Hots, s.money AS Money,
       s.km2money AS km2money, s.km3money AS km3money, s.plmoney AS plmoney, s.logo_path AS LogoURL,
       s.logo_path AS Logo, '' AS Path, s.grade AS Grade
FROM schools s
)sql";

// Turns a broken uniqueness rule into the storage-neutral StorageConflict.
template<typename Work>
void translateConflict(Work work)
{
    // Only constraint violations change type. Any other SqliteError, and every other exception,
    // passes through unchanged.
    try {
        work();
    } catch (const SqliteError& error) {
        if (error.isConstraintViolation())
            throw StorageConflict(error.what());
        throw;
    }
}

// The account of a row found, if any: the hash set apart from the record the client sees.
std::optional<Account> accountFrom(std::optional<Record> row)
{
    // at() needs the password_hash column, which both selects passed to this function include.
    if (!row)
        return std::nullopt;
    // The hash is read before the record is moved into the account. It is then removed, so the
    // record can go to the client as it is.
    Account account { row->at("password_hash"), std::move(*row) };
    account.record.erase("password_hash");
    return account;
}

// A request's reads and writes: a transaction of its own on a pooled connection, or a savepoint
// inside a batch's transaction on the batch's connection.
class SqliteSession final : public StorageSession {
public:
    // If the BEGIN in the body throws, m_owned is destroyed along with the half-built session, so
    // the connection is closed rather than pooled. A write session starts with BEGIN IMMEDIATE and
    // takes the write lock at once, which addBooking relies on. A read session uses a deferred
    // BEGIN.
    SqliteSession(SqliteStorage& pool, std::unique_ptr<SqliteConnection> connection, Storage::Access access)
        : m_pool(&pool)
        , m_owned(std::move(connection))
        , m_db(m_owned.get())
        , m_commitSql("COMMIT")
        , m_rollbackSql("ROLLBACK")
    {
        // The transaction statements are prepared once per connection, like every other.
        m_db->run(access == Storage::Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    }

    // A batch session owns nothing and has no pool, so its destructor never hands the connection
    // anywhere. batchBroken is the batch's own flag, held by address, so the session must end
    // before its batch does.
    SqliteSession(SqliteConnection& batchConnection, bool& batchBroken)
        : m_db(&batchConnection)
        , m_batchBroken(&batchBroken)
        , m_commitSql("RELEASE request")
        , m_rollbackSql("ROLLBACK TO request")
    {
        // The savepoint nests inside the batch's open transaction, so each request can be undone
        // alone while the batch goes on.
        m_db->run("SAVEPOINT request");
    }

    ~SqliteSession() override
    {
        // A pooled session needs only ROLLBACK. A batch session also releases its savepoint, so
        // the batch's transaction continues without it.
        bool usable = true;
        if (!m_committed) {
            try {
                m_db->run(m_rollbackSql);
                // Rolled back to the savepoint, which stays open until released.
                if (m_batchBroken)
                    m_db->run(m_commitSql);
            } catch (const std::exception&) {
                // After a failure here the transaction's state is unknown. The batch is marked
                // broken, so its begin() and commit() refuse. A pooled connection is destroyed
                // with m_owned instead of being handed back.
                usable = false;
            }
        }
        if (m_batchBroken && !usable)
            *m_batchBroken = true;
        // A failed rollback leaves the connection unusable: drop it rather than pool it.
        if (m_pool && usable)
            m_pool->giveBack(std::move(m_owned));
    }

    void commit() override
    {
        // If COMMIT or RELEASE throws, m_committed stays false and the destructor still rolls
        // back.
        m_db->run(m_commitSql);
        m_committed = true;
    }

    std::optional<Account> studentByPhone(const std::string& phone) override
    {
        // phone is UNIQUE, so at most one student matches.
        return accountFrom(m_db->queryOne(std::string(studentSelect) + " WHERE s.phone = ?", { phone }));
    }

    std::optional<Record> studentById(const std::string& id) override
    {
        auto row = m_db->queryOne(std::string(studentSelect) + " WHERE s.id = ?", { id });
        if (row)
            row->erase("password_hash");
        return row;
    }

    std::optional<StudentIdentity> studentIdentity(const std::string& id) override
    {
        auto row = m_db->queryOne("SELECT id, name, phone FROM students WHERE id = ?", { id });
        return row ? std::optional(StudentIdentity { row->at("id"), row->at("name"), row->at("phone") }) : std::nullopt;
    }

    // A phone already registered breaks the UNIQUE rule. That error leaves as SqliteError, since
    // this insert is not wrapped in translateConflict.
    std::string addStudent(const std::string& phone, const std::string& passwordHash, const std::string& createdAt) override
    {
        m_db->run("INSERT INTO students (phone, password_hash, created_at) VALUES (?, ?, ?)", { phone, passwordHash, createdAt });
        return idText(m_db->lastInsertId());
    }

    void authenticateStudent(const StudentAuthentication& a) override
    {
        // enrolment_id is unique: one enrolment authenticates one account.
        translateConflict([&] {
            m_db->run(R"sql(UPDATE students SET school_id = ?, enrolment_id = ?, card = ?, licence_status = ?,
                        status = ?, authenticated = '1' WHERE id = ?)sql",
                { a.schoolId, a.enrolmentId, a.card, a.licenceStatus, a.learningStatus, a.studentId });
        });
    }

    std::optional<Account> staffByMobile(const std::string& mobile) override
    {
        return accountFrom(m_db->queryOne(std::string(staffSelect) + " WHERE a.mobile = ?", { mobile }));
    }

    std::optional<Account> staffByUserName(const std::string& userName) override
    {
        return accountFrom(m_db->queryOne(std::string(staffSelect) + " WHERE a.user_name = ?", { userName }));
    }

    std::string addEnrolment(const NewEnrolment& e) override
    {
        m_db->run(R"sql(INSERT INTO enrolments (school_id, name, sex, card, phone, car_category, remark, status, source, enrolled_at)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql",
            { e.schoolId, e.name, e.sex, e.card, e.phone, e.carCategory, e.remark, e.status, e.source, e.enrolledAt });
        return idText(m_db->lastInsertId());
    }

    std::optional<Record> enrolment(const std::string& id) override
    {
        return m_db->queryOne(std::string(enrolmentSelect) + " WHERE e.id = ?", { id });
    }

    std::optional<Record> enrolmentByCardAndPhone(const std::string& schoolId, const std::string& card, const std::string& phone) override
    {
        // Several enrolments of one school may share a card and phone. The one with the highest
        // id, the last one added, is returned.
        return m_db->queryOne(std::string(enrolmentSelect) + " WHERE e.school_id = ? AND e.card = ? AND e.phone = ? ORDER BY e.id DESC LIMIT 1",
            { schoolId, card, phone });
    }

    Records subjectAssignments(const std::string& enrolmentId, const std::string& subject) override
    {
        return m_db->query(R"sql(
SELECT a.id AS ID, a.enrolment_id AS BMBiaoID, a.coach_id AS JiaoLianID, c.name AS JiaoLianName,
       c.mobile AS JiaoLianMobile, c.car_no AS CarNo, c.school_id AS OrgID, a.arranged_at AS APDT,
       a.training_ground AS XuLianDi, a.passed_at AS TGDT, a.exam_address AS TGAddress, a.score AS Score
FROM subject_assignments a JOIN coaches c ON c.id = a.coach_id
WHERE a.enrolment_id = ? AND a.subject = ? ORDER BY a.id)sql",
            { enrolmentId, subject });
    }

    Records theoryExams(const std::string& enrolmentId, const std::string& subject) override
    {
        return m_db->query(R"sql(
SELECT t.id AS ID, t.enrolment_id AS BMBiaoID, e.school_id AS OrgID, t.mock_passed_at AS MKDT,
       t.score1 AS Score1, t.score2 AS Score2, t.score3 AS Score3, t.exam_at AS KSDT,
       t.exam_address AS KSAddress, t.exam_score AS KSScore
FROM theory_exams t JOIN enrolments e ON e.id = t.enrolment_id
WHERE t.enrolment_id = ? AND t.subject = ? ORDER BY t.id)sql",
            { enrolmentId, subject });
    }

    Records roster(const RosterQuery& q) override
    {
        // The enrolled_at bounds are inclusive text comparisons. ?4 keeps enrolments with any
        // assignment to that coach. ?5 matches the given text anywhere in the name, so part of a
        // name is enough.
        return m_db->query(std::string(enrolmentSelect) + R"sql(
WHERE e.school_id = ?1 AND e.enrolled_at >= ?2 AND e.enrolled_at <= ?3
  AND (?4 IS NULL OR EXISTS (SELECT 1 FROM subject_assignments a WHERE a.enrolment_id = e.id AND a.coach_id = ?4))
  AND (?5 IS NULL OR instr(e.name, ?5) > 0)
ORDER BY e.enrolled_at DESC, e.id DESC)sql",
            { q.schoolId, q.from, q.to, optionalParam(q.coachId), optionalParam(q.name) });
    }

    Records schools(const std::string& city, ListOrder order) override
    {
        // Cities arrive as "合肥市", as "合肥" or, from a screen that adds "市" to a picked name
        // already ending in it, as "合肥市市"; all name the same city.
        return m_db->query(std::string(schoolSelect)
                + " WHERE s.city_name = ?1 OR s.city_name = ?1 || '市' OR s.city_name || '市' = ?1"
                + orderClause(order, "s.id"),
            { city });
    }

    std::optional<Record> schoolDetail(const std::string& id) override
    {
        // Fields the client expects but the schema does not keep (Path, Pic1 to Pic3) come back
        // empty, and IFERP is always '1'.
        return m_db->queryOne(R"sql(
SELECT s.id AS ID, s.name AS Name, s.address AS Address, s.hots AS Hots, s.money AS Money, s.grade AS Grade,
       s.km2money AS km2money, s.km3money AS km3money, s.plmoney AS plmoney, s.logo_path AS logoURL,
       s.logo_path AS Logo, '' AS Path, '' AS Pic1, '' AS Pic2, '' AS Pic3, s.city_name AS City,
       s.city_name AS CityName, s.province_name AS ProvinceName, s.content AS Content, s.remark AS Remark,
       s.tese AS TeSe, s.tel AS Tel, s.latitude AS latitude, s.longitude AS longitude, '1' AS IFERP
FROM schools s WHERE s.id = ?)sql",
            { id });
    }

    Records coaches(const std::string& schoolId, ListOrder order) override
    {
        return m_db->query(std::string(coachSelect) + " WHERE c.school_id = ?" + orderClause(order, "c.id"), { schoolId });
    }

    std::optional<Record> coach(const std::string& coachId) override
    {
        return m_db->queryOne(std::string(coachSelect) + " WHERE c.id = ?", { coachId });
    }

    std::optional<std::pair<std::string, std::string>> coachAndSchool(const std::string& coachId) override
    {
        auto row = m_db->queryOne("SELECT id, school_id FROM coaches WHERE id = ?", { coachId });
        return row ? std::optional(std::pair(row->at("id"), row->at("school_id"))) : std::nullopt;
    }

    std::string addBooking(const NewBooking& b) override
    {
        // Checked here rather than by a unique index, so that a database written before the rule
        // (where a student may hold an hour twice) still opens; write sessions hold the write lock
        // from their start, so no other booking slips in between the check and the insert.
        if (m_db->queryOne(R"sql(SELECT 1 FROM bookings WHERE student_id = ? AND start_at = ? AND approval <> '0' LIMIT 1)sql",
                { b.studentId, b.start }))
            throw StudentHourConflict("the student holds the hour already");
        // The coach's hour is guarded by the unique index bookings_by_coach_hour. A second booking
        // of the same coach and start that is not rejected gets the same key (coach, start, 0) and
        // is reported as StorageConflict.
        translateConflict([&] {
            m_db->run(R"sql(INSERT INTO bookings (coach_id, student_id, school_id, start_at, end_at, day, booking_type,
                                                  student_name, student_mobile, remark, subject, created_at)
                            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql",
                { b.coachId, b.studentId, b.schoolId, b.start, b.end, b.day, b.bookingType, b.studentName,
                    b.studentMobile, b.remark, b.subject, b.createdAt });
        });
        // lastInsertId is read on the same connection right after the insert, before any other
        // statement of this session can change it.
        return idText(m_db->lastInsertId());
    }

    Records ownCoachHoursHeldByOthers(const std::string& studentId, const std::string& from, const std::string& to) override
    {
        // ?1 is the student in both places: it finds the student's own coach and it leaves out the
        // student's own bookings. With no coach found the subquery yields NULL, b.coach_id = NULL
        // holds for no row, and the result is empty.
        return m_db->query(std::string(R"sql(
SELECT b.start_at AS SDT, b.end_at AS EDT FROM bookings b
WHERE b.coach_id = ()sql") + ownCoachOfStudent1 + R"sql()
  AND b.start_at >= ?2 AND b.start_at <= ?3 AND b.approval <> '0' AND b.student_id <> ?1
ORDER BY b.start_at, b.id)sql",
            { studentId, from, to });
    }

    std::optional<std::string> ownCoach(const std::string& studentId) override
    {
        // The scalar subquery always yields one row. When no coach applies, for example while the
        // student's status is neither '4' nor '5', that row holds NULL, which reads as an empty
        // text.
        auto row = m_db->queryOne(std::string("SELECT (") + ownCoachOfStudent1 + ") AS coach_id", { studentId });
        if (!row || row->at("coach_id").empty())
            return std::nullopt;
        return row->at("coach_id");
    }

    bool isAssignedCoach(const std::string& studentId, const std::string& coachId) override
    {
        // Any assignment counts, whatever its subject or age.
        return m_db->queryOne(R"sql(
SELECT 1 AS assigned FROM students s JOIN subject_assignments a ON a.enrolment_id = s.enrolment_id
WHERE s.id = ? AND a.coach_id = ? LIMIT 1)sql",
                       { studentId, coachId })
            .has_value();
    }

    std::int64_t upcomingHours(const std::string& studentId, const std::string& now) override
    {
        // Counts hours starting strictly after now, pending as well as approved. COUNT(*) always
        // returns a row, so row is never empty.
        auto row = m_db->queryOne(
            "SELECT COUNT(*) AS hours FROM bookings WHERE student_id = ? AND start_at > ? AND approval <> '0'", { studentId, now });
        return std::stoll(row->at("hours"));
    }

    Records bookings(const BookingQuery& q) override
    {
        // Only the filters given become conditions, so that the planner can use the student's or
        // the coach's index; "(? IS NULL OR …)" would scan every booking of the city each time.
        // The SQL is put together from the fixed fragments below only; values stay parameters.
        std::string sql = bookingSelect;
        SqlParams params;
        // Each given filter appends one fixed fragment and one parameter, which keeps the
        // placeholders and the values in step.
        auto filter = [&](const char* condition, const std::optional<std::string>& value) {
            if (!value)
                return;
            sql += condition;
            params.push_back(*value);
        };
        // The filters are always tried in this order, so the same set of filters gives the same
        // SQL text and reuses one cached statement. For example, coachId and from alone give "…
        // WHERE 1 = 1 AND b.coach_id = ? AND b.start_at >= ?" with two parameters.
        filter(" AND b.coach_id = ?", q.coachId);
        filter(" AND b.student_id = ?", q.studentId);
        filter(" AND b.school_id = ?", q.schoolId);
        filter(" AND b.booking_type = ?", q.bookingType);
        filter(" AND b.approval = ?", q.approval);
        filter(" AND b.student_name = ?", q.studentName);
        filter(" AND b.start_at >= ?", q.from);
        filter(" AND b.start_at <= ?", q.to);
        return m_db->query(sql + " ORDER BY b.start_at, b.id", params);
    }

    std::optional<BookingState> bookingState(const std::string& id) override
    {
        auto row = m_db->queryOne("SELECT coach_id, student_id, approval, settled FROM bookings WHERE id = ?", { id });
        if (!row)
            return std::nullopt;
        return BookingState { row->at("coach_id"), row->at("student_id"), row->at("approval"), row->at("settled") };
    }

    void setApproval(const std::string& id, const std::string& approval) override
    {
        // A rejected booking approved again takes its hour back: the student's too.
        if (approval != "0"
            && m_db->queryOne(R"sql(
SELECT 1 FROM bookings b JOIN bookings decided ON decided.id = ?1
WHERE b.student_id = decided.student_id AND b.start_at = decided.start_at AND b.id <> decided.id AND b.approval <> '0'
LIMIT 1)sql",
                { id }))
            throw StudentHourConflict("the student holds the hour already");
        // Rejecting skips the student check, because a rejected booking holds no hour. Turning a
        // rejected booking back to approved or pending changes its bookings_by_coach_hour key from
        // its id to 0. For example, booking 12 of coach 3 at an hour another active booking holds
        // would collide on (3, hour, 0) and be reported as StorageConflict.
        translateConflict([&] { m_db->run("UPDATE bookings SET approval = ? WHERE id = ?", { approval, id }); });
    }

    void removeBooking(const std::string& id) override { m_db->run("DELETE FROM bookings WHERE id = ?", { id }); }

    std::string addRating(const NewRating& r) override
    {
        m_db->run(R"sql(INSERT INTO ratings (coach_id, student_id, school_id, stars, answer, remark, rater_name, rated_at)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?))sql",
            { r.coachId, r.studentId, r.schoolId, r.stars, r.answer, r.remark, r.raterName, r.ratedAt });
        return idText(m_db->lastInsertId());
    }

    Records ratings(const RatingQuery& q) override
    {
        return m_db->query(ratingSelect,
            { optionalParam(q.coachId), optionalParam(q.studentId), optionalParam(q.schoolId), optionalParam(q.from), optionalParam(q.to) });
    }

    std::int64_t ratingsGivenSince(const std::string& studentId, const std::string& since) override
    {
        auto row = m_db->queryOne("SELECT COUNT(*) AS given FROM ratings WHERE student_id = ? AND rated_at >= ?", { studentId, since });
        return std::stoll(row->at("given"));
    }

    // student_id in the condition lets a student remove only their own ratings. changes() then
    // tells whether a row matched; an unknown id and another student's rating both give false.
    bool removeRating(const std::string& id, const std::string& studentId) override
    {
        m_db->run("DELETE FROM ratings WHERE id = ? AND student_id = ?", { id, studentId });
        return m_db->changes() > 0;
    }

    Records newsTitles() override
    {
        return m_db->query(R"sql(
SELECT n.id AS ID, n.title AS Title, n.publisher AS OrgName, n.published_at AS FBDT, n.hots AS Hots,
       '' AS logo, '' AS LogoName, '' AS path
FROM news n ORDER BY n.published_at DESC, n.id DESC)sql",
            {});
    }

    std::optional<NewsItem> news(const std::string& id) override
    {
        auto row = m_db->queryOne("SELECT title, publisher, published_at, hots, body FROM news WHERE id = ?", { id });
        if (!row)
            return std::nullopt;
        return NewsItem { row->at("title"), row->at("publisher"), row->at("published_at"), row->at("hots"), row->at("body") };
    }

    Records banners(const std::string& category, int count) override
    {
        // count is bound as an integer for LIMIT; SQLite reads a negative limit as no limit.
        return m_db->query(R"sql(
SELECT b.id AS ID, b.title AS Title, b.subtitle AS SubTitle, b.picture_path AS TuPianURL,
       b.picture_path AS PIC, '' AS PIC2
FROM banners b WHERE b.category = ? ORDER BY b.id LIMIT ?)sql",
            { category, static_cast<std::int64_t>(count) });
    }

    void addFeedback(const std::string& content, const std::string& contact, const std::string& userId, const std::string& createdAt) override
    {
        m_db->run("INSERT INTO feedback (content, contact, user_id, created_at) VALUES (?, ?, ?, ?)", { content, contact, userId, createdAt });
    }

    // Client field names map onto columns. Numeric fields arrive as text, and SQLite's INTEGER
    // affinity stores those that look like whole numbers as integers.
    std::string addSchool(const Record& s) override
    {
        m_db->run(R"sql(INSERT INTO schools (name, city_name, province_name, address, hots, grade, money, km2money, km3money,
                                             plmoney, logo_path, tel, tese, content, remark, latitude, longitude)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql",
            { fieldOf(s, "Name"), fieldOf(s, "CityName"), fieldOf(s, "ProvinceName"), fieldOf(s, "Address"), fieldOf(s, "Hots"),
                fieldOf(s, "Grade"), fieldOf(s, "Money"), fieldOf(s, "km2money"), fieldOf(s, "km3money"), fieldOf(s, "plmoney"),
                fieldOf(s, "LogoURL"), fieldOf(s, "Tel"), fieldOf(s, "TeSe"), fieldOf(s, "Content"), fieldOf(s, "Remark"),
                fieldOf(s, "latitude"), fieldOf(s, "longitude") });
        return idText(m_db->lastInsertId());
    }

    std::string addCoach(const Record& c) override
    {
        m_db->run(R"sql(INSERT INTO coaches (school_id, name, mobile, car_no, car_type, teaching_years, service_count,
                                             stars, photo_path, subject)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql",
            { fieldOf(c, "OrgID"), fieldOf(c, "JiaoLianName"), fieldOf(c, "JiaoLianMobile"), fieldOf(c, "CarNo"), fieldOf(c, "CarType"),
                fieldOf(c, "Jiaoling"), fieldOf(c, "FWShu"), fieldOf(c, "xingji"), fieldOf(c, "PathUrl"), fieldOf(c, "KM") });
        return idText(m_db->lastInsertId());
    }

    std::string addStaff(const Record& a, const std::string& passwordHash) override
    {
        // An empty mobile or coach id is stored as NULL. UNIQUE allows any number of accounts
        // without a mobile, and a NULL coach_id is not checked against coaches.
        std::string mobile = fieldOf(a, "Mobile");
        std::string coachId = fieldOf(a, "JiaoLianID");
        m_db->run(R"sql(INSERT INTO staff_accounts (user_name, mobile, password_hash, name, role, school_id, coach_id, card)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?))sql",
            { fieldOf(a, "UserName"), mobile.empty() ? SqlValue(nullptr) : SqlValue(mobile), passwordHash, fieldOf(a, "Name"),
                fieldOf(a, "Type"), fieldOf(a, "OrgID"), coachId.empty() ? SqlValue(nullptr) : SqlValue(coachId), fieldOf(a, "Card") });
        return idText(m_db->lastInsertId());
    }

    void updateStudentProfile(const std::string& id, const Record& p) override
    {
        m_db->run("UPDATE students SET name = ?, sex = ?, nick_name = ? WHERE id = ?",
            { fieldOf(p, "Name"), fieldOf(p, "Sex"), fieldOf(p, "NickName"), id });
    }

    std::string addSubjectAssignment(const Record& a) override
    {
        // The subject must be '2' or '3'. The CHECK constraint refuses any other value with a
        // constraint error, which is not translated here.
        m_db->run(R"sql(INSERT INTO subject_assignments (enrolment_id, subject, coach_id, arranged_at, training_ground,
                                                         passed_at, exam_address, score)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?))sql",
            { fieldOf(a, "BMBiaoID"), fieldOf(a, "KM"), fieldOf(a, "JiaoLianID"), fieldOf(a, "APDT"), fieldOf(a, "XuLianDi"),
                fieldOf(a, "TGDT"), fieldOf(a, "TGAddress"), fieldOf(a, "Score") });
        return idText(m_db->lastInsertId());
    }

    std::string addTheoryExam(const Record& t) override
    {
        // Same for subjects '1' and '4'.
        m_db->run(R"sql(INSERT INTO theory_exams (enrolment_id, subject, mock_passed_at, score1, score2, score3, exam_at,
                                                  exam_address, exam_score)
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))sql",
            { fieldOf(t, "BMBiaoID"), fieldOf(t, "KM"), fieldOf(t, "MKDT"), fieldOf(t, "Score1"), fieldOf(t, "Score2"), fieldOf(t, "Score3"),
                fieldOf(t, "KSDT"), fieldOf(t, "KSAddress"), fieldOf(t, "KSScore") });
        return idText(m_db->lastInsertId());
    }

    std::string addNews(const NewsItem& n) override
    {
        m_db->run("INSERT INTO news (title, publisher, published_at, hots, body) VALUES (?, ?, ?, ?, ?)",
            { n.title, n.publisher, n.publishedAt, n.hots, n.body });
        return idText(m_db->lastInsertId());
    }

    std::string addBanner(const Record& b) override
    {
        // The client's "type" field becomes the banner's category, which banners() filters on.
        m_db->run("INSERT INTO banners (category, title, subtitle, picture_path) VALUES (?, ?, ?, ?)",
            { fieldOf(b, "type"), fieldOf(b, "Title"), fieldOf(b, "SubTitle"), fieldOf(b, "TuPianURL") });
        return idText(m_db->lastInsertId());
    }

    // Settling a booking that is already settled changes nothing, and an unknown id changes no row
    // without raising an error.
    void settleBooking(const std::string& id) override { m_db->run("UPDATE bookings SET settled = '1' WHERE id = ?", { id }); }

    std::optional<SmsCodeEntry> smsCode(const std::string& phone) override
    {
        auto row = m_db->queryOne("SELECT code_hash, issued_at, expires_at FROM sms_codes WHERE phone = ?", { phone });
        if (!row)
            return std::nullopt;
        // issued_at and expires_at are stored as integers but come back as text, hence stoll.
        return SmsCodeEntry { row->at("code_hash"), std::stoll(row->at("issued_at")), std::stoll(row->at("expires_at")) };
    }

    void putSmsCode(const std::string& phone, const SmsCodeEntry& entry) override
    {
        // phone is the primary key, so a new code replaces that phone's previous code and its
        // times.
        m_db->run("INSERT OR REPLACE INTO sms_codes (phone, code_hash, issued_at, expires_at) VALUES (?, ?, ?, ?)",
            { phone, entry.codeHash, entry.issuedAt, entry.expiresAt });
    }

    void removeSmsCode(const std::string& phone) override { m_db->run("DELETE FROM sms_codes WHERE phone = ?", { phone }); }

private:
    // Null in batch sessions, which never hand their connection back.
    SqliteStorage* m_pool = nullptr;
    // Holds the connection in pooled sessions only; it is empty in batch sessions.
    std::unique_ptr<SqliteConnection> m_owned;
    // The connection used in either case: the one in m_owned or the batch's.
    SqliteConnection* m_db;
    bool* m_batchBroken = nullptr;
    // These point to string literals, so they stay valid for the session's whole life.
    const char* m_commitSql;
    const char* m_rollbackSql;
    bool m_committed = false;
};

// One write transaction on the batch connection, shared by the sessions begin() hands out. The
// connection is held by shared_ptr so that the storage's record of the last commit can keep it,
// and its open files, alive after the batch gives it back.
class SqliteBatch final : public StorageBatch {
public:
    SqliteBatch(SqliteStorage& pool, std::shared_ptr<SqliteConnection> connection)
        : m_pool(pool)
        , m_db(std::move(connection))
    {
        try {
            // The write lock is taken at once. If that fails, the connection goes back to the
            // storage, which drops it after a file error, and the error reaches beginBatch's
            // caller.
            m_db->run("BEGIN IMMEDIATE");
        } catch (const std::exception&) {
            m_pool.giveBackBatchConnection(std::move(m_db));
            throw;
        }
    }

    ~SqliteBatch() override
    {
        try {
            // A failed rollback returns before the hand-back. The connection is then released with
            // this batch and closed, unless the storage's record of the last commit still holds
            // it, and beginBatch opens a new one next time.
            if (!m_committed)
                m_db->run("ROLLBACK");
        } catch (const std::exception&) {
            return;
        }
        m_pool.giveBackBatchConnection(std::move(m_db));
    }

    std::unique_ptr<StorageSession> begin() override
    {
        // Once a session has failed to roll back to its savepoint, the transaction's contents are
        // unknown. New sessions and commit are both refused, and the destructor rolls everything
        // back.
        if (m_broken)
            throw std::runtime_error("the batch's transaction failed");
        return std::make_unique<SqliteSession>(*m_db, m_broken);
    }

    void commit() override
    {
        if (m_broken)
            throw std::runtime_error("the batch's transaction failed");
        // Under synchronous = NORMAL this commit reaches the log but not yet the disk. The log
        // hook runs during it, and committedTo records which files it went to for makeDurable().
        m_db->run("COMMIT");
        m_committed = true;
        m_pool.committedTo(m_db);
    }

private:
    SqliteStorage& m_pool;
    std::shared_ptr<SqliteConnection> m_db;
    // Set by sessions through the reference that begin() hands them.
    bool m_broken = false;
    bool m_committed = false;
};

// SQLite would create the database readable by everyone (0644), and its log and shared memory
// with the database's mode; accounts, bookings and codes are the service's alone.
std::string createdForOwnerAlone(std::string path)
{
    // The 0600 mode applies only when this call creates the file. An existing database keeps its
    // mode, and the process umask may narrow 0600 further.
    if (!ServerSecret::isInMemory(path)) {
        // Where it cannot be created, SQLite's own open says why.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    return path;
}

// Why the writer stops once the database file's path no longer names the file it writes.
std::string goneDatabase(const std::string& path)
{
    struct stat info {};
    // Only a definite ENOENT counts as gone. A path that exists again, or cannot be examined for
    // another reason, is reported as replaced.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
        return "the database file " + path + " is gone (deleted or moved away, with its folder or alone) while the service ran";
    return "the database file " + path + " was replaced by another file while the service ran";
}

} // namespace

// A missing log function becomes one that does nothing, so the checkpointer is always given a
// callable.
SqliteStorage::SqliteStorage(std::string path, Log log)
    : m_path(createdForOwnerAlone(std::move(path)))
    , m_checkpointer(std::make_unique<LogCheckpointer>(m_path, log ? std::move(log) : [](const std::string&) {}))
{
    auto first = std::make_unique<SqliteConnection>(m_path);
    // WAL mode is recorded in the database file, so connections opened later also use the log. It
    // must be on before the batch connection's log hook can fire.
    first->exec("PRAGMA journal_mode = WAL");
    // The schema is migrated once, on the first connection, before any other connection opens.
    // That connection then becomes the first idle one.
    migrateSchema(*first);
    m_idle.push_back(std::move(first));
}

SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<SqliteConnection> SqliteStorage::borrow()
{
    {
        std::lock_guard lock(m_poolMutex);
        // The connection handed back most recently is reused first.
        if (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            return connection;
        }
    }
    // With none idle, a new connection is opened outside the lock; the pool has no upper bound.
    return std::make_unique<SqliteConnection>(m_path);
}

void SqliteStorage::giveBack(std::unique_ptr<SqliteConnection> connection)
{
    // A connection that saw a file or disk failure is dropped here and closes with its unique_ptr.
    if (connection->hadFileError())
        return;
    std::lock_guard lock(m_poolMutex);
    m_idle.push_back(std::move(connection));
}

std::unique_ptr<StorageSession> SqliteStorage::begin(Access access)
{
    return std::make_unique<SqliteSession>(*this, borrow(), access);
}

std::unique_ptr<StorageBatch> SqliteStorage::beginBatch()
{
    std::shared_ptr<SqliteConnection> connection;
    {
        std::lock_guard lock(m_poolMutex);
        // Taking the connection out leaves none behind. A second beginBatch while one batch runs
        // opens a connection of its own, and whichever batch gives back last is the one kept.
        connection = std::move(m_batchConnection);
    }
    if (!connection) {
        connection = std::make_shared<SqliteConnection>(m_path);
        // Its commits only write the log; makeDurable() flushes it for many batches at once.
        connection->run("PRAGMA synchronous = NORMAL");
        // The hook holds the connection by raw pointer. A shared_ptr stored in the connection's
        // own hook would keep the connection alive forever.
        connection->onCommitToLog([checkpointer = m_checkpointer.get(), self = connection.get()](int frames) {
            checkpointer->committed(*self, frames);
        });
    }
    return std::make_unique<SqliteBatch>(*this, std::move(connection));
}

void SqliteStorage::giveBackBatchConnection(std::shared_ptr<SqliteConnection> connection)
{
    // After a failure of the disk SQLite may keep the connection's log open read-only for good:
    // the next batch opens a new connection, which writes again as soon as the disk does.
    if (connection->hadFileError())
        return;
    std::lock_guard lock(m_poolMutex);
    // If another batch handed back a connection first, this assignment releases that one.
    m_batchConnection = std::move(connection);
}

void SqliteStorage::committedTo(const std::shared_ptr<SqliteConnection>& connection)
{
    // The files are asked for here, on the thread that just committed on the connection, as
    // writtenFile() requires. The shared_ptr keeps the connection, and so both files, open for
    // makeDurable().
    Written written { connection, connection->writtenFile(), connection->databaseFile() };
    std::lock_guard lock(m_writtenMutex);
    m_written = std::move(written);
}

void SqliteStorage::makeDurable()
{
    // Commits append to the log; flushing the log file makes every commit in it durable. The
    // file flushed is the one the commits went to, as SQLite holds it open: a path looked up
    // again may name another file by now (a folder moved away and replaced). The connection is
    // held meanwhile, so that its file stays open even if the writer replaces it.
    Written written;
    {
        std::lock_guard lock(m_writtenMutex);
        written = m_written;
    }
    // Outside the lock: flushes overlap, each covering what was committed before it began.
    SqliteConnection::sync(written.log);
    // On disk, but perhaps in a file nobody will open again: with its folder deleted the next
    // start would make a new database, and with its folder moved or replaced it would read
    // another. One look at the path per flush, so that no write is acknowledged into it.
    if (SqliteConnection::leftItsPath(written.database))
        throw std::runtime_error(goneDatabase(m_path));
}
