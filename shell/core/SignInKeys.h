#pragma once
// The keys of the sign-in store in the standard user defaults, and the account types it holds.
// The login writes them, the hub and TevTools read them: one spelling for all three.
#include <QString>

namespace SignInKeys {

// "1" a student, "2" a coach or school account; absent while nobody has signed in.
inline const QString accountType = QStringLiteral("type");
// The signed-in user's record, without its password.
inline const QString userRecord = QStringLiteral("userInfo");
// The subject chosen for booking, "2" or "3".
inline const QString bookingSubject = QStringLiteral("kmType1");

inline const QString studentAccount = QStringLiteral("1");
inline const QString schoolAccount = QStringLiteral("2");

}  // namespace SignInKeys
