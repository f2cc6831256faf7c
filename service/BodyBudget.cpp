#include "BodyBudget.h"

BodyBudget::BodyBudget(size_t capacity)
    : m_capacity(capacity)
{
}

bool BodyBudget::take(size_t bytes)
{
    size_t taken = m_taken.load(std::memory_order_relaxed);
    do {
        if (bytes > m_capacity - taken)
            return false;
    } while (!m_taken.compare_exchange_weak(taken, taken + bytes, std::memory_order_relaxed));
    return true;
}

void BodyBudget::giveBack(size_t bytes) { m_taken.fetch_sub(bytes, std::memory_order_relaxed); }

size_t BodyBudget::taken() const { return m_taken.load(std::memory_order_relaxed); }
