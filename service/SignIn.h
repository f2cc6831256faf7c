#pragma once

#include <string>

// The person a sign-in token stands for, as the login found the account.
struct SignedInPerson {
    enum class Role { Student, Coach, SchoolManager };
    Role role = Role::Student;
    std::string id; // the student's or the staff account's identifier
    std::string schoolId; // the staff account's school; students' school is read fresh, it changes
    std::string coachId; // a coach account's coach
};

// What the "Authorization" header of a request said about who asks.
struct SignIn {
    enum class Status { None, Unknown, Expired, Valid };
    Status status = Status::None;
    SignedInPerson person;
};
