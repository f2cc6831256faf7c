#pragma once
// The sign-in store in the standard user defaults: the one place that reads and writes its keys.
//   "type"     "1" a student, "2" a coach or school account; absent while nobody has signed in;
//   "userInfo" the signed-in user's record, without its password;
//   "kmType1"  the subject chosen for booking, "2" or "3".
#include <QJsonObject>
#include <QString>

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

    // The subject chosen for booking as stored ("2" or "3"; null before any choice).
    static QString bookingSubject();
    static void setBookingSubject(const QString& subject);

    // Forgets everything the app keeps in its user defaults, in memory and on disk.
    static void clearAll();
};
