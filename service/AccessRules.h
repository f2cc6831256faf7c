#pragma once

#include "SignIn.h"

#include <string>

class StorageSession;
struct ServiceCall;

// Who may act for or read about a person. Each check refuses the request with its type's
// refusal code (type x 100 + 1) and a message for the user when the token's person may not: with
// HTTP 401 when the sign-in itself is missing, lapsed or unknown, 403 when the person signed in
// asks after someone else's data.

// Refuses a signed-in person who asks after another person's data (HTTP 403).
[[noreturn]] void refuseNotYours(const ServiceCall& call, std::string message = "无权查看或操作他人的信息");

// The signed-in person, whoever it is.
const SignedInPerson& requireSignedIn(const ServiceCall& call);
// The student named by the request is the token's student.
void requireStudent(const ServiceCall& call, const std::string& studentId);
// The coach named by the request is the token's coach.
void requireCoach(const ServiceCall& call, const std::string& coachId);
// The token's coach is the coach named, or the token's manager runs the coach's school.
void requireCoachOrManager(const ServiceCall& call, StorageSession& session, const std::string& coachId);
// The token is a coach's or a manager's of the school named.
const SignedInPerson& requireSchoolStaff(const ServiceCall& call, const std::string& schoolId);
