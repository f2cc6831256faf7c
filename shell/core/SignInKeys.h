#pragma once
// The keys of the sign-in store in the standard user defaults, and the account types it holds.
// Only SignInStore reads and writes the keys; the account types are compared everywhere.
#include <QString>

namespace SignInKeys {

// "1" a student, "2" a coach or school account; absent while nobody has signed in.
inline const QString accountType = QStringLiteral("type");
// The signed-in user's record, without its password.
inline const QString userRecord = QStringLiteral("userInfo");
// The sign-in token of the last login, sent with every request while someone is signed in.
inline const QString signInToken = QStringLiteral("signInToken");
// The subject chosen for booking, "2" or "3".
inline const QString bookingSubject = QStringLiteral("kmType1");

inline const QString studentAccount = QStringLiteral("1");
inline const QString schoolAccount = QStringLiteral("2");

}  // namespace SignInKeys
