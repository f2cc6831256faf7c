#pragma once
// Every request kind of the schools' web service, under the name the screens know it by. Each kind's
// path, type, success codes, progress text, guard and whether it changes data are written here and
// nowhere else; a screen builds its request from its kind and adds its items. Where two screens send one kind with a
// difference of their own (another path, no progress text), the kind takes the sender.
#include "shell/core/RequestKind.h"

namespace RequestIndex {

// The subject the student learns, which decides the subject coach's type (7 or 8).
enum class Subject { Two, Three };
// Who asks for the coach list: the free booking's coach chooser or the school manager's menu.
enum class CoachListFor { FreeBooking, SchoolManager };
// Who asks for a school list: the school sheet, the school directory or the sample combo box.
enum class SchoolListFor { SchoolSheet, Directory, Sample };
// Whose own bookings: the general booking's list or the free booking's coach chooser's.
enum class OwnBookingsFor { GeneralBooking, FreeBooking };
// Who asks for a coach's bookings or ratings of a day: the coach's own screens or the school
// manager's view of a coach's day.
enum class CoachDayFor { Coach, SchoolManager };
// Whose roster: the coach's students or the whole school's.
enum class RosterOf { Coach, School };

// Sign-in and the hub.
RequestKind StudentLoginRequest();
RequestKind SchoolLoginRequest();
RequestKind SubjectCoachRequest(Subject subject);
RequestKind SchoolListRequest(SchoolListFor sender);
RequestKind NewsListRequest();
RequestKind BannerListRequest();

// The student's bookings and ratings.
RequestKind OwnDayBookingsRequest();
RequestKind BookingSubmitRequest();
RequestKind OwnBookingsRequest(OwnBookingsFor list);
RequestKind BookingDeleteRequest();
RequestKind CoachListRequest(CoachListFor sender);
RequestKind CoachBookedSlotsRequest();
RequestKind OwnRatingsRequest();
RequestKind RatingCancelRequest();
RequestKind RatingSubmitRequest();

// The coach's and the school manager's screens.
RequestKind CoachDayBookingsRequest(CoachDayFor sender);
RequestKind BookingApproveRequest();
RequestKind BookingRejectRequest();
RequestKind CoachDayRatingsRequest(CoachDayFor sender);
RequestKind StudentRosterRequest(RosterOf roster);

// Enrolment and information.
RequestKind SmsCodeRequest();
RequestKind RegisterRequest();
RequestKind IdentityAuthRequest();
RequestKind EnrolSubmitRequest();
RequestKind StudentRecordRequest();
RequestKind SchoolDetailRequest();
RequestKind FeedbackSubmitRequest();

}  // namespace RequestIndex
