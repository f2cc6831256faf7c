#pragma once

#include <set>
#include <string>

// The demo student on a service at a port, as a client of a child process signs in and books.
class DemoStudentClient {
public:
    // Signs in at once.
    explicit DemoStudentClient(int port);

    // The "err" of a booking submission of one hour ("2016-01-05", 9), or "" when no answer came
    // (the connection dropped).
    std::string book(const std::string& day, int hour) const;
    // The student's stored bookings, as "2016-01-05 09:00"; empty when the list was not answered.
    std::set<std::string> bookings() const;
    static std::string slotText(const std::string& day, int hour);
    // A day of the schools' calendar, `days` after today, as "2016-01-05": the child runs on the
    // real clock, in its default zone.
    static std::string dayFromToday(int days);
    // The "Authorization" header of a new sign-in of the demo student.
    static std::string authorizationOf(int port);

private:
    int m_port;
    std::string m_authorization;
};
