#pragma once
// The student login asked once more through the network helpers (dataTool), at the same address
// and with the same fields as the login itself. Nothing calls it. It only logs whether the service
// took the name and password: the reply carries the student's record (and the sign-in it grants),
// so it is neither logged nor kept, and nothing is stored or opened.
#include <QString>

class StudentLoginQuery {
public:
    StudentLoginQuery() = delete;

    // What the log says when the service signed the student in, and when it did not or did not
    // answer.
    static QString succeededLine();
    static QString failedLine();

    // Sends the query; the password travels in the body, never in the address.
    static void send(const QString& phone, const QString& password);
};
