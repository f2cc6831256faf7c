#pragma once
// The sign-in store in the standard user defaults: the one place that reads and writes its keys.
//   "type"     "1" a student, "2" a coach or school account; absent while nobody has signed in;
//   "userInfo" the signed-in user's record, without its password;
//   "signInToken" the token the last login answered with, which proves who asks;
//   "kmType1"  the subject chosen for booking, "2" or "3".
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

class SignInStore {
public:
    SignInStore() = delete;

    // "1", "2", or a null text while nobody has signed in.
    static QString accountType();
    static void setAccountType(const QString& type);
    static bool isStudent();
    static bool isSchoolAccount();

    // The signed-in user's record; empty while nothing is stored.
    static QJsonObject record();
    // Stores the record without its password (whatever case its key is sent in) and writes the
    // store to disk at once.
    static void saveRecord(QJsonObject record);

    // The token of the last login; empty while nobody has signed in. It is a secret: it goes
    // only into the "Authorization" header, never into a log.
    static QString signInToken();
    // Replaces the stored token; an empty token removes it.
    static void saveSignInToken(const QString& token);
    // What an accepted login keeps, for code that signs in without the login screen (tools and
    // tests): the account type, the reply's "userInfo" without its password, and its "token".
    static void saveLogin(const QString& type, const QJsonObject& reply);

    // The subject chosen for booking as stored ("2" or "3"; null before any choice).
    static QString bookingSubject();
    static void setBookingSubject(const QString& subject);

    // Forgets who is signed in (the account type, the record and the token) and writes the store
    // at once; the subject chosen for booking stays.
    static void forgetSignIn();

    // Forgets everything the app keeps in its user defaults, in memory and on disk.
    static void clearAll();

    // A screen that keeps what it read of the sign-in (the hub) hears when the sign-in is
    // forgotten, by either of the two above, so that it stops acting for a sign-in that is gone.
    // `onForgotten` runs after the store has forgotten it, for as long as `owner` lives.
    static void whenForgotten(const std::weak_ptr<const void>& owner, std::function<void()> onForgotten);
};
