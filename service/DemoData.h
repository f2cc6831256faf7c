#pragma once

#include <string>
#include <vector>

class SchoolClock;
class PasswordHasher;
class StorageSession;

// A demo city ("合肥市") for trying the app on one machine: schools with logos and places,
// coaches, one account of each role, bookings in every state, ratings, news and banner
// pictures. Dates are laid around the day of seeding so that today's screens have data.
class DemoData {
public:
    struct Account {
        std::string role;
        std::string login;
        std::string password;
    };

    // The demo accounts and their passwords: demo data, printed at start, kept here only.
    static const std::vector<Account>& accounts();

    // Fills an empty database; returns false (and changes nothing) when the city is already there.
    static bool seed(StorageSession& session, const PasswordHasher& hasher, const SchoolClock& clock);
};
