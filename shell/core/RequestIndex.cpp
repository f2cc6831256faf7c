/*
 * Builds each request kind as a RequestKind with designated initializers, so any field not named
 * keeps its default member initializer. The texts and the offline guard that several kinds share
 * sit in an anonymous namespace. Every success code written here is the kind's type times 100,
 * such as type 11 with "1100". Kinds that take a sender differ between screens only in the fields
 * chosen from it.
 */
#include "shell/core/RequestIndex.h"

namespace RequestIndex {

namespace {

// The texts several kinds share.
const QString loading = QStringLiteral("正在加载数据");
const QString loadingBookings = QStringLiteral("正在加载约车信息..");
const QString reviewing = QStringLiteral("正在审核,稍等..");
const QString fetchingCode = QStringLiteral("正在获取验证码,请稍等...");
// A function rather than a constant, so each kind that calls it gets its own guard with the text
// "联网失败..".
ReplyGuard offline() { return ReplyGuard::noData(QStringLiteral("联网失败..")); }

}  // namespace

// Student sign-in, type 3 with success "300". Like every other kind that sets changesData, it is
// marked as changing data.
RequestKind StudentLoginRequest() {
    return {.path = QStringLiteral("/app/UserService/"),
            .type = 3,
            .successCodes = {QStringLiteral("300")},
            .progressText = loading,
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// The path's case differs from kind to kind ("/APP/", "/app/", "/App/"), and each kind keeps its
// path exactly as written here.
RequestKind SchoolLoginRequest() {
    return {.path = QStringLiteral("/APP/UserService/"),
            .type = 6,
            .successCodes = {QStringLiteral("600")},
            .progressText = loading,
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// A no-data guard: a reply without a body shows "联网出现异常", while a body that came with a connection
// error is still read.
RequestKind SubjectCoachRequest(Subject subject) {
    // Either type's success code is accepted, whichever was sent.
    return {.path = QStringLiteral("/app/UserService/"),
            .type = subject == Subject::Two ? 7 : 8,
            .successCodes = {QStringLiteral("700"), QStringLiteral("800")},
            .progressText = QStringLiteral("正在加载获取教练信息"),
            .guard = ReplyGuard::noData(QStringLiteral("联网出现异常"))};
}

// Every sender sends type 4 to the same path; only the codes, progress text, hidesOverlay and
// guard depend on the sender.
RequestKind SchoolListRequest(SchoolListFor sender) {
    RequestKind kind{.path = QStringLiteral("/app/orgservice/"), .type = 4};
    switch (sender) {
    case SchoolListFor::SchoolSheet:
        kind.successCodes = {QStringLiteral("400")};
        kind.progressText = loading;
        kind.guard = ReplyGuard::busy();
        break;
    case SchoolListFor::Directory:
        kind.successCodes = {QStringLiteral("400")};
        // The directory names no progress text and turns hidesOverlay off, but keeps the sheet's
        // code and guard.
        kind.hidesOverlay = false;
        kind.guard = ReplyGuard::busy();
        break;
    case SchoolListFor::Sample:
        // The sample reads whatever "OrgInfo" lists.
        kind.progressText = loading;
        // No success code and no guard are named here, unlike the sheet and the directory.
        break;
    }
    return kind;
}

RequestKind NewsListRequest() {
    // No code is tested: only a body that is no JSON at all counts as a failure.
    return {.path = QStringLiteral("/app/newsservice/"), .type = 4, .guard = ReplyGuard::busy()};
}

// The banner tests "400" on its own upper-case path, unlike the news list, which tests no code.
RequestKind BannerListRequest() {
    return {.path = QStringLiteral("/APP/tupianservice/"),
            .type = 4,
            .successCodes = {QStringLiteral("400")},
            .progressText = loading,
            .guard = ReplyGuard::busy()};
}

// Bookings of one day for the student, type 11, behind the offline guard, with the bookings
// progress text.
RequestKind OwnDayBookingsRequest() {
    return {.path = QStringLiteral("/App/YuYueService/"),
            .type = 11,
            .successCodes = {QStringLiteral("1100")},
            .progressText = loadingBookings,
            .guard = offline()};
}

// The only kind whose type is written as a text rather than a number.
RequestKind BookingSubmitRequest() {
    return {.path = QStringLiteral("/App/YuYueService/"),
            .type = QStringLiteral("1"),
            .successCodes = {QStringLiteral("100")},
            .progressText = QStringLiteral("正在提交约车申请"),
            .guard = ReplyGuard::noData(QStringLiteral("联网提交申请失败..")),
            .changesData = true};
}

// The general booking's list goes to "/App/" with the offline guard and the bookings text; the
// free booking's chooser goes to "/app/" with the busy guard and the plain loading text.
RequestKind OwnBookingsRequest(OwnBookingsFor list) {
    if (list == OwnBookingsFor::GeneralBooking)
        return {.path = QStringLiteral("/App/YuYueService/"),
                .type = 4,
                .successCodes = {QStringLiteral("400")},
                .progressText = loadingBookings,
                .guard = offline()};
    return {.path = QStringLiteral("/app/YuYueService/"),
            .type = 4,
            .successCodes = {QStringLiteral("400")},
            .progressText = loading,
            .guard = ReplyGuard::busy()};
}

// Deleting is marked as changing data, like every kind here that submits, approves or rejects.
RequestKind BookingDeleteRequest() {
    return {.path = QStringLiteral("/app/YuYueService/"),
            .type = 2,
            .successCodes = {QStringLiteral("200")},
            .progressText = loading,
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// The two senders differ in path spelling too: "/app/JiaoLianService" with no trailing slash for
// the chooser, "/app/jiaoLianService/" for the manager.
RequestKind CoachListRequest(CoachListFor sender) {
    if (sender == CoachListFor::FreeBooking)
        // No code is tested: whatever "Info" lists is the school's coaches.
        return {.path = QStringLiteral("/app/JiaoLianService"),
                .type = 4,
                .progressText = loading,
                .guard = ReplyGuard::busy()};
    // The manager's list names no progress text and no guard, and turns hidesOverlay off.
    return {.path = QStringLiteral("/app/jiaoLianService/"),
            .type = 4,
            .successCodes = {QStringLiteral("400")},
            .hidesOverlay = false};
}

// The same path, type and code as CoachDayBookingsRequest, but the bookings progress text is
// always shown.
RequestKind CoachBookedSlotsRequest() {
    return {.path = QStringLiteral("/App/YuYueService/"),
            .type = 7,
            .successCodes = {QStringLiteral("700")},
            .progressText = loadingBookings,
            .guard = offline()};
}

// No progress text is named for the student's own ratings.
RequestKind OwnRatingsRequest() {
    return {.path = QStringLiteral("/app/PingJiaService/"),
            .type = 4,
            .successCodes = {QStringLiteral("400")},
            .guard = offline()};
}

// Cancelling a rating names no progress text but is marked as changing data.
RequestKind RatingCancelRequest() {
    return {.path = QStringLiteral("/app/PingJiaService/"),
            .type = 2,
            .successCodes = {QStringLiteral("200")},
            .guard = offline(),
            .changesData = true};
}

RequestKind RatingSubmitRequest() {
    return {.path = QStringLiteral("/app/PingJiaService/"),
            .type = 1,
            .successCodes = {QStringLiteral("100")},
            .progressText = QStringLiteral("正在提交数据"),
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// The manager's view passes a null text as progressText; the coach's own screens use the loading
// text.
RequestKind CoachDayBookingsRequest(CoachDayFor sender) {
    return {.path = QStringLiteral("/App/YuYueService/"),
            .type = 7,
            .successCodes = {QStringLiteral("700")},
            .progressText = sender == CoachDayFor::Coach ? loading : QString(),
            .guard = offline()};
}

RequestKind BookingApproveRequest() {
    return {.path = QStringLiteral("/App/YuYueService/"),
            .type = 5,
            .successCodes = {QStringLiteral("500")},
            .progressText = reviewing,
            .guard = offline(),
            .changesData = true};
}

RequestKind BookingRejectRequest() {
    return {.path = QStringLiteral("/App/YuYueService/"),
            .type = 12,
            .successCodes = {QStringLiteral("1200")},
            .progressText = reviewing,
            .guard = offline(),
            .changesData = true};
}

// Only the path's case depends on the sender: "/app/" for the coach, "/App/" for the manager.
RequestKind CoachDayRatingsRequest(CoachDayFor sender) {
    return {.path = sender == CoachDayFor::Coach ? QStringLiteral("/app/PingJiaService/")
                                                 : QStringLiteral("/App/PingJiaService/"),
            .type = 6,
            .successCodes = {QStringLiteral("600")},
            .guard = offline()};
}

// The coach's roster sends type 9 and the school's type 10, with the offline guard in both.
RequestKind StudentRosterRequest(RosterOf roster) {
    // Either type's success code is accepted, whichever was sent.
    return {.path = QStringLiteral("/app/UserService/"),
            .type = roster == RosterOf::Coach ? 9 : 10,
            .successCodes = {QStringLiteral("900"), QStringLiteral("1000")},
            .progressText = QStringLiteral("正在加载学员.."),
            .guard = offline()};
}

RequestKind SmsCodeRequest() {
    // "100" is the type's success: any other code says that no code went out.
    return {.path = QStringLiteral("/APP/UserService/"),
            .type = 1,
            .successCodes = {QStringLiteral("100")},
            .progressText = fetchingCode,
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// Registration goes to "/UserService.ashx" and names "201" as its refusal code beside the "200"
// success. It reuses the code-fetching progress text.
RequestKind RegisterRequest() {
    return {.path = QStringLiteral("/UserService.ashx"),
            .type = 2,
            .successCodes = {QStringLiteral("200")},
            .refusalCode = QStringLiteral("201"),
            .progressText = fetchingCode,
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// Names only a refusal code, "501": no success codes and no guard.
RequestKind IdentityAuthRequest() {
    return {.path = QStringLiteral("/app/UserService/"),
            .type = 5,
            .refusalCode = QStringLiteral("501"),
            .progressText = loading,
            .changesData = true};
}

// Enrolment names no progress text, but it tests "100" behind the busy guard.
RequestKind EnrolSubmitRequest() {
    return {.path = QStringLiteral("/app/BMMobileService/"),
            .type = 1,
            .successCodes = {QStringLiteral("100")},
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

// Names only path, type and progress text: no codes, no guard and no data change.
RequestKind StudentRecordRequest() {
    return {
        .path = QStringLiteral("/app/UserService/"), .type = 4, .progressText = QStringLiteral("正在加载学员信息..")};
}

RequestKind SchoolDetailRequest() {
    // The reply is cleaned of line breaks and tabs before it is read, so the screen takes it raw.
    return {.path = QStringLiteral("/app/orgservice/"), .type = 5, .hidesOverlay = false};
}

// The path has no trailing slash, as written.
RequestKind FeedbackSubmitRequest() {
    return {.path = QStringLiteral("/App/FeedbackService"),
            .type = 1,
            .successCodes = {QStringLiteral("100")},
            .progressText = QStringLiteral("正在提交反馈意见,请稍等..."),
            .guard = ReplyGuard::busy(),
            .changesData = true};
}

}  // namespace RequestIndex
