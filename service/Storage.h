#pragma once

#include "Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

// Thrown when a change would break a rule the storage keeps (an hour of a coach booked twice).
class StorageConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The conflict of a student who already holds a booking that hour, with any coach: a student
// sits in one car at a time.
class StudentHourConflict : public StorageConflict {
public:
    using StorageConflict::StorageConflict;
};

// Date-time texts below are in DateTime::storageText() shape.

struct NewBooking {
    std::string coachId;
    std::string studentId;
    std::string schoolId;
    std::string start;
    std::string end;
    std::string day;
    std::string bookingType;
    std::string studentName;
    std::string studentMobile;
    std::string remark;
    std::string subject;
    std::string createdAt;
};

// Who a student is, as the account says: what a booking is filed under, whatever the request says.
struct StudentIdentity {
    std::string id;
    std::string name;
    std::string phone;
};

// Empty optionals do not filter.
struct BookingQuery {
    std::optional<std::string> coachId;
    std::optional<std::string> studentId;
    std::optional<std::string> schoolId;
    std::optional<std::string> bookingType;
    std::optional<std::string> approval; // "" undecided, "1" approved, "0" rejected
    std::optional<std::string> studentName;
    std::optional<std::string> from;
    std::optional<std::string> to;
};

// What the service needs to judge a change to one booking.
struct BookingState {
    std::string coachId;
    std::string studentId;
    std::string approval;
    std::string settled;
};

struct NewRating {
    std::string coachId;
    std::string studentId;
    std::string schoolId;
    std::string stars;
    std::string answer;
    std::string remark;
    std::string raterName;
    std::string ratedAt;
};

struct RatingQuery {
    std::optional<std::string> coachId;
    std::optional<std::string> studentId;
    std::optional<std::string> schoolId;
    std::optional<std::string> from;
    std::optional<std::string> to;
};

enum class SortKey { None, ServiceCount, Stars, Grade, Money, Hots };
struct ListOrder {
    SortKey key = SortKey::None;
    bool descending = false;
};

struct NewEnrolment {
    std::string schoolId;
    std::string name;
    std::string sex;
    std::string card;
    std::string phone;
    std::string carCategory;
    std::string remark;
    std::string status;
    std::string source;
    std::string enrolledAt;
};

struct RosterQuery {
    std::string schoolId;
    std::string from;
    std::string to;
    std::optional<std::string> coachId;
    std::optional<std::string> name;
};

struct StudentAuthentication {
    std::string studentId;
    std::string enrolmentId;
    std::string schoolId;
    std::string card;
    std::string licenceStatus;
    std::string learningStatus;
};

// A sign-in account: the stored password hash and the record a login answers with.
struct Account {
    std::string passwordHash;
    Record record;
};

struct SmsCodeEntry {
    std::string codeHash;
    std::int64_t issuedAt = 0;
    std::int64_t expiresAt = 0;
};

struct NewsItem {
    std::string title;
    std::string publisher;
    std::string publishedAt;
    std::string hots;
    std::string body;
};

// All reads and writes of one request, inside one transaction. Destroying a session that was
// not committed rolls everything back.
class StorageSession {
public:
    virtual ~StorageSession() = default;
    virtual void commit() = 0;

    // Accounts
    virtual std::optional<Account> studentByPhone(const std::string& phone) = 0;
    virtual std::optional<Record> studentById(const std::string& id) = 0;
    // The student's id as stored, name and phone, when there is such a student (a check for the
    // writes that name a student, without reading the whole record).
    virtual std::optional<StudentIdentity> studentIdentity(const std::string& id) = 0;
    virtual std::string addStudent(const std::string& phone, const std::string& passwordHash, const std::string& createdAt) = 0;
    virtual void authenticateStudent(const StudentAuthentication& authentication) = 0;
    virtual std::optional<Account> staffByMobile(const std::string& mobile) = 0;
    virtual std::optional<Account> staffByUserName(const std::string& userName) = 0;

    // Enrolments and study records
    virtual std::string addEnrolment(const NewEnrolment& enrolment) = 0;
    virtual std::optional<Record> enrolment(const std::string& id) = 0;
    // The newest enrolment of the school with this card and this phone: the applicant's own,
    // when the phone is the account's.
    virtual std::optional<Record> enrolmentByCardAndPhone(const std::string& schoolId, const std::string& card, const std::string& phone) = 0;
    virtual Records subjectAssignments(const std::string& enrolmentId, const std::string& subject) = 0;
    virtual Records theoryExams(const std::string& enrolmentId, const std::string& subject) = 0;
    virtual Records roster(const RosterQuery& query) = 0;

    // Schools and coaches
    virtual Records schools(const std::string& city, ListOrder order) = 0;
    virtual std::optional<Record> schoolDetail(const std::string& id) = 0;
    virtual Records coaches(const std::string& schoolId, ListOrder order) = 0;
    virtual std::optional<Record> coach(const std::string& coachId) = 0;
    // The coach's id as stored and the coach's school, when there is such a coach.
    virtual std::optional<std::pair<std::string, std::string>> coachAndSchool(const std::string& coachId) = 0;

    // Bookings
    // StudentHourConflict when the student holds the hour already, StorageConflict when the
    // coach's hour is taken; a rejected booking holds no hour.
    virtual std::string addBooking(const NewBooking& booking) = 0;
    virtual Records bookings(const BookingQuery& query) = 0;
    // The coach assigned last to the student for the subject being learned ("4": subject two,
    // "5": subject three): the coach of the student's general bookings.
    virtual std::optional<std::string> ownCoach(const std::string& studentId) = 0;
    // The hours the student holds (not rejected) that start after `now`.
    virtual std::int64_t upcomingHours(const std::string& studentId, const std::string& now) = 0;
    // The hours (SDT, EDT) in [from, to] that other students hold with the coach assigned last to
    // the student for the subject being learned ("4": subject two, "5": subject three); none
    // when the student learns neither or has no coach for it. One query: the student's day asks
    // it each time.
    virtual Records ownCoachHoursHeldByOthers(const std::string& studentId, const std::string& from, const std::string& to) = 0;
    virtual std::optional<BookingState> bookingState(const std::string& id) = 0;
    virtual void setApproval(const std::string& id, const std::string& approval) = 0; // conflicts as addBooking
    virtual void removeBooking(const std::string& id) = 0;

    // Ratings
    // Whether the coach is assigned to the student's enrolment, for any subject.
    virtual bool isAssignedCoach(const std::string& studentId, const std::string& coachId) = 0;
    virtual std::string addRating(const NewRating& rating) = 0;
    virtual Records ratings(const RatingQuery& query) = 0;
    // Removes the rating only when the student gave it.
    virtual bool removeRating(const std::string& id, const std::string& studentId) = 0;
    // The ratings the student gave, still stored, rated at `since` or later.
    virtual std::int64_t ratingsGivenSince(const std::string& studentId, const std::string& since) = 0;

    // News, pictures, feedback
    virtual Records newsTitles() = 0;
    virtual std::optional<NewsItem> news(const std::string& id) = 0;
    virtual Records banners(const std::string& category, int count) = 0;
    virtual void addFeedback(const std::string& content, const std::string& contact, const std::string& userId, const std::string& createdAt) = 0;

    // Reference data that no client request writes (schools, coaches, staff, study records,
    // news, pictures): written by the demo seeding and, later, by the schools' own tools.
    // Keys are the field names of the records the service answers with.
    virtual std::string addSchool(const Record& school) = 0;
    virtual std::string addCoach(const Record& coach) = 0;
    virtual std::string addStaff(const Record& staff, const std::string& passwordHash) = 0;
    virtual void updateStudentProfile(const std::string& id, const Record& profile) = 0; // Name, Sex, NickName
    virtual std::string addSubjectAssignment(const Record& assignment) = 0;
    virtual std::string addTheoryExam(const Record& exam) = 0;
    virtual std::string addNews(const NewsItem& news) = 0;
    virtual std::string addBanner(const Record& banner) = 0;
    virtual void settleBooking(const std::string& id) = 0;

    // SMS codes (hashed)
    virtual std::optional<SmsCodeEntry> smsCode(const std::string& phone) = 0;
    virtual void putSmsCode(const std::string& phone, const SmsCodeEntry& entry) = 0;
    virtual void removeSmsCode(const std::string& phone) = 0;
};

// The changes of several requests in one transaction, committed once for them all. Each request
// runs in a session of its own inside it: committing that session keeps its changes in the
// batch, dropping it undoes them alone. A committed batch is seen by readers at once but is
// durable only after Storage::makeDurable(), so that the next batch can run while the disk
// catches up.
class StorageBatch {
public:
    virtual ~StorageBatch() = default;
    // Throws when the batch can take no more work (its transaction failed).
    virtual std::unique_ptr<StorageSession> begin() = 0;
    // Commits every committed session of the batch at once. Destroying a batch that was not
    // committed rolls all of them back.
    virtual void commit() = 0;
};

// Where the service keeps its data. SQLite today; the interface leaves room for a server
// database shared by several service instances.
class Storage {
public:
    enum class Access { Read, Write };
    virtual ~Storage() = default;
    // Write sessions take the write lock at once, so that two writers never both read and
    // then both decide on stale data.
    virtual std::unique_ptr<StorageSession> begin(Access access) = 0;
    // A batch holds the write lock from its start to its end.
    virtual std::unique_ptr<StorageBatch> beginBatch() = 0;
    // Waits until every batch committed so far is on disk; throws when the disk fails.
    virtual void makeDurable() = 0;
};
