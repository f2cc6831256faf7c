#pragma once
// The checks that registration, authentication and online enrolment make of what a visitor types.
#include <QString>

class EnrolmentChecks {
public:
    EnrolmentChecks() = delete;

    // A mobile number: the whole text matches one of the carriers' four patterns, so only eleven
    // digits starting with 1 and an admitted prefix pass (14x and 17x do not).
    static bool isMobileNumber(const QString& text);
    // An identity-card number: fifteen digits, or seventeen digits and a digit or a capital "X".
    static bool isIdentityCard(const QString& text);
};
