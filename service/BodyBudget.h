#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

// The bytes that the bodies being received may take, all connections together and those of one
// client address, so that many clients each holding an unfinished body cannot take the service's
// memory between them, nor a few addresses the whole budget.
class BodyBudget {
public:
    BodyBudget(size_t capacity, size_t capacityPerAddress);

    // Takes the bytes for the address when they fit; false, and nothing taken, when they do not.
    bool take(const std::string& address, size_t bytes);
    void giveBack(const std::string& address, size_t bytes);
    size_t taken() const;

private:
    size_t m_capacity;
    size_t m_capacityPerAddress;
    mutable std::mutex m_mutex;
    size_t m_taken = 0;
    std::unordered_map<std::string, size_t> m_perAddress;
};
