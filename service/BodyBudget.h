#pragma once

#include <atomic>
#include <cstddef>

// The bytes that the bodies being received may take, all connections together, so that many
// clients each holding an unfinished body cannot take the service's memory between them.
class BodyBudget {
public:
    explicit BodyBudget(size_t capacity);

    // Takes the bytes when they fit; false, and nothing taken, when they do not.
    bool take(size_t bytes);
    void giveBack(size_t bytes);
    size_t taken() const;

private:
    size_t m_capacity;
    std::atomic<size_t> m_taken { 0 };
};
