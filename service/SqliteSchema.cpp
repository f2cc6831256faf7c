/*
 * Keeps the schema as an ordered list of SQL scripts and applies, in one write transaction, those
 * the database has not yet run. schema_version holds one row whose number counts the scripts
 * applied. A new database starts at 0 and runs all four; one at version 2 runs only the last two.
 * Each script is run whole by exec, so a script may hold several statements. The version is raised
 * after each script inside the same transaction, so a failure anywhere leaves the file as it was
 * before the call.
 */
#include "SqliteSchema.h"

#include "SqliteConnection.h"

#include <string>
#include <vector>

namespace {

// Texts throughout: the client reads every value as a text, and identifiers are texts on the
// wire. Date-times are stored as "YYYY-MM-DD HH:MM:SS", which orders correctly as text.
const std::vector<std::string> migrations = {
    R"sql(
CREATE TABLE schools (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    city_name TEXT NOT NULL,
    province_name TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    hots INTEGER NOT NULL DEFAULT 0,
    grade INTEGER NOT NULL DEFAULT 0,
    money INTEGER NOT NULL DEFAULT 0,
    km2money TEXT NOT NULL DEFAULT '',
    km3money TEXT NOT NULL DEFAULT '',
    plmoney TEXT NOT NULL DEFAULT '',
    logo_path TEXT NOT NULL DEFAULT '',
    tel TEXT NOT NULL DEFAULT '',
    tese TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    latitude TEXT NOT NULL DEFAULT '',
    longitude TEXT NOT NULL DEFAULT ''
);
CREATE INDEX schools_by_city ON schools(city_name);

CREATE TABLE coaches (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL REFERENCES schools(id),
    name TEXT NOT NULL,
    mobile TEXT NOT NULL DEFAULT '',
    car_no TEXT NOT NULL DEFAULT '',
    car_type TEXT NOT NULL DEFAULT '',
    teaching_years INTEGER NOT NULL DEFAULT 0,
    service_count INTEGER NOT NULL DEFAULT 0,
    stars INTEGER NOT NULL DEFAULT 0,
    photo_path TEXT NOT NULL DEFAULT '',
    subject TEXT NOT NULL DEFAULT ''
);
CREATE INDEX coaches_by_school ON coaches(school_id);

CREATE TABLE staff_accounts (
    id INTEGER PRIMARY KEY,
    user_name TEXT NOT NULL UNIQUE,
    mobile TEXT UNIQUE,
    password_hash TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    role TEXT NOT NULL CHECK (role IN ('1', '2')),
    school_id INTEGER NOT NULL REFERENCES schools(id),
    coach_id INTEGER REFERENCES coaches(id),
    card TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT '1'
);

CREATE TABLE enrolments (
    id INTEGER PRIMARY KEY,
    school_id INTEGER NOT NULL REFERENCES schools(id),
    name TEXT NOT NULL DEFAULT '',
    sex TEXT NOT NULL DEFAULT '',
    card TEXT NOT NULL DEFAULT '',
    phone TEXT NOT NULL DEFAULT '',
    car_category TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT '0',
    source TEXT NOT NULL DEFAULT '',
    enrolled_at TEXT NOT NULL,
    paid_at TEXT NOT NULL DEFAULT ''
);
CREATE INDEX enrolments_by_school ON enrolments(school_id, enrolled_at);
CREATE INDEX enrolments_by_card ON enrolments(school_id, card);

CREATE TABLE students (
    id INTEGER PRIMARY KEY,
    phone TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    nick_name TEXT NOT NULL DEFAULT '',
    sex TEXT NOT NULL DEFAULT '',
    card TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL,
    school_id INTEGER REFERENCES schools(id),
    enrolment_id INTEGER UNIQUE REFERENCES enrolments(id),
    authenticated TEXT NOT NULL DEFAULT '0',
    status TEXT NOT NULL DEFAULT '',
    licence_status TEXT NOT NULL DEFAULT ''
);

-- A student's coach and exam progress for subject two or three.
CREATE TABLE subject_assignments (
    id INTEGER PRIMARY KEY,
    enrolment_id INTEGER NOT NULL REFERENCES enrolments(id),
    subject TEXT NOT NULL CHECK (subject IN ('2', '3')),
    coach_id INTEGER NOT NULL REFERENCES coaches(id),
    arranged_at TEXT NOT NULL DEFAULT '',
    training_ground TEXT NOT NULL DEFAULT '',
    passed_at TEXT NOT NULL DEFAULT '',
    exam_address TEXT NOT NULL DEFAULT '',
    score TEXT NOT NULL DEFAULT ''
);
CREATE INDEX assignments_by_enrolment ON subject_assignments(enrolment_id, subject);
CREATE INDEX assignments_by_coach ON subject_assignments(coach_id);

-- Theory exams of subject one or four.
CREATE TABLE theory_exams (
    id INTEGER PRIMARY KEY,
    enrolment_id INTEGER NOT NULL REFERENCES enrolments(id),
    subject TEXT NOT NULL CHECK (subject IN ('1', '4')),
    mock_passed_at TEXT NOT NULL DEFAULT '',
    score1 TEXT NOT NULL DEFAULT '',
    score2 TEXT NOT NULL DEFAULT '',
    score3 TEXT NOT NULL DEFAULT '',
    exam_at TEXT NOT NULL DEFAULT '',
    exam_address TEXT NOT NULL DEFAULT '',
    exam_score TEXT NOT NULL DEFAULT ''
);
CREATE INDEX exams_by_enrolment ON theory_exams(enrolment_id, subject);

CREATE TABLE bookings (
    id INTEGER PRIMARY KEY,
    coach_id INTEGER NOT NULL REFERENCES coaches(id),
    student_id INTEGER NOT NULL REFERENCES students(id),
    school_id INTEGER NOT NULL REFERENCES schools(id),
    start_at TEXT NOT NULL,
    end_at TEXT NOT NULL,
    day TEXT NOT NULL,
    booking_type TEXT NOT NULL,
    approval TEXT NOT NULL DEFAULT '' CHECK (approval IN ('', '1', '0')),
    settled TEXT NOT NULL DEFAULT '0' CHECK (settled IN ('0', '1')),
    student_name TEXT NOT NULL DEFAULT '',
    student_mobile TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    subject TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL
);
-- One hour of a coach goes to one student: a rejected booking frees the hour again.
CREATE UNIQUE INDEX bookings_one_per_coach_hour ON bookings(coach_id, start_at) WHERE approval <> '0';
CREATE INDEX bookings_by_student ON bookings(student_id, start_at);

CREATE TABLE ratings (
    id INTEGER PRIMARY KEY,
    coach_id INTEGER NOT NULL REFERENCES coaches(id),
    student_id INTEGER NOT NULL REFERENCES students(id),
    school_id INTEGER NOT NULL REFERENCES schools(id),
    stars TEXT NOT NULL,
    answer TEXT NOT NULL,
    remark TEXT NOT NULL DEFAULT '',
    rater_name TEXT NOT NULL DEFAULT '',
    rated_at TEXT NOT NULL
);
CREATE INDEX ratings_by_coach ON ratings(coach_id, rated_at);
CREATE INDEX ratings_by_student ON ratings(student_id);

CREATE TABLE news (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    publisher TEXT NOT NULL DEFAULT '',
    published_at TEXT NOT NULL,
    hots INTEGER NOT NULL DEFAULT 0,
    body TEXT NOT NULL DEFAULT ''
);

CREATE TABLE banners (
    id INTEGER PRIMARY KEY,
    category TEXT NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    subtitle TEXT NOT NULL DEFAULT '',
    picture_path TEXT NOT NULL
);

CREATE TABLE feedback (
    id INTEGER PRIMARY KEY,
    content TEXT NOT NULL,
    contact TEXT NOT NULL,
    user_id TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL
);

-- Only a hash of each code is kept; the code itself goes to the phone.
CREATE TABLE sms_codes (
    phone TEXT PRIMARY KEY,
    code_hash TEXT NOT NULL,
    issued_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
);
)sql",
    // A coach's day (the coach's own review, the manager's view, the hours a student sees taken)
    // reads the coach's bookings by time; the partial unique index cannot serve it.
    R"sql(
CREATE INDEX bookings_by_coach ON bookings(coach_id, start_at);
)sql",
    // One index does both jobs, so that a booking updates three trees rather than four: every
    // booking of a coach by time, unique on the hour among the bookings that hold it. A rejected
    // booking's third key is its own id, which no other booking shares; the others' is 0.
    R"sql(
CREATE UNIQUE INDEX bookings_by_coach_hour ON bookings(coach_id, start_at, CASE WHEN approval = '0' THEN id ELSE 0 END);
DROP INDEX bookings_one_per_coach_hour;
DROP INDEX bookings_by_coach;
)sql",
    // A booking checks that its student holds no other booking that hour and counts the
    // student's upcoming hours; with the decision in the student's index both are read from the
    // index alone, without a row of the table each.
    R"sql(
CREATE INDEX bookings_by_student_hour ON bookings(student_id, start_at, approval);
DROP INDEX bookings_by_student;
)sql",
};

} // namespace

void migrateSchema(SqliteConnection& connection)
{
    // IMMEDIATE takes the write lock before the version is read. Two processes opening the same
    // new file therefore cannot both decide to run the same scripts.
    connection.exec("BEGIN IMMEDIATE");
    try {
        // Created inside the transaction, so even the version table disappears if the first script
        // fails.
        connection.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        auto current = connection.queryOne("SELECT version FROM schema_version", {});
        // The version comes back as text, like every value, and is parsed. No row means a database
        // that has not run any script yet.
        std::int64_t version = current ? std::stoll(current->at("version")) : 0;
        // The row is inserted once, so the UPDATE in the loop always finds a row to change.
        if (!current)
            connection.run("INSERT INTO schema_version (version) VALUES (0)", {});
        // A version above the number of scripts, say 5 against these 4, was written by a build
        // with more steps. Nothing runs, and the rollback leaves the file untouched.
        if (version > static_cast<std::int64_t>(migrations.size()))
            throw SqliteError("the database was written by a newer service (schema " + std::to_string(version) + ")", false);
        // The loop index is the script about to run, and step + 1 is the version it reaches. From
        // version 2 the loop runs migrations[2] and records 3, then runs migrations[3] and records
        // 4.
        for (auto step = static_cast<size_t>(version); step < migrations.size(); ++step) {
            // The third script builds its unique index before dropping
            // bookings_one_per_coach_hour. Rows the partial index kept apart fit the new index,
            // because bookings that are not rejected share the third key 0 only across different
            // hours. A rejected booking carries its own id, and the ids SQLite assigns start at 1.
            // For example, two bookings of coach 3 at one hour, one of them rejected with id 12,
            // get the keys (3, hour, 12) and (3, hour, 0).
            connection.exec(migrations[step]);
            // Recording each step inside the transaction keeps the version and the schema equal,
            // whether the transaction commits or rolls back.
            connection.run("UPDATE schema_version SET version = ?", { static_cast<std::int64_t>(step + 1) });
        }
        // COMMIT makes every step visible to other connections at once. Until then they still see
        // the old schema.
        connection.exec("COMMIT");
    } catch (...) {
        // Undoes every script run so far, the version row included; then the caught exception goes
        // on to the caller.
        connection.exec("ROLLBACK");
        throw;
    }
}
