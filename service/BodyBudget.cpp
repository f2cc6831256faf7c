/*
 * Reserves body bytes under a total cap and a per-address cap. take() reserves only when both have
 * room, and giveBack() returns the bytes to both.
 */
#include "BodyBudget.h"

BodyBudget::BodyBudget(size_t capacity, size_t capacityPerAddress)
    : m_capacity(capacity)
    , m_capacityPerAddress(capacityPerAddress)
{
}

bool BodyBudget::take(const std::string& address, size_t bytes)
{
    std::lock_guard lock(m_mutex);
    // Comparing with the room left, not adding to m_taken, cannot overflow size_t.
    if (bytes > m_capacity - m_taken)
        return false;
    size_t& fromAddress = m_perAddress[address];
    if (bytes > m_capacityPerAddress - fromAddress) {
        // Removes the entry that operator[] just created, so refused addresses leave nothing
        // behind.
        if (fromAddress == 0)
            m_perAddress.erase(address);
        return false;
    }
    fromAddress += bytes;
    m_taken += bytes;
    return true;
}

void BodyBudget::giveBack(const std::string& address, size_t bytes)
{
    // Most bodies arrive with their head and never wait: they took nothing.
    if (bytes == 0)
        return;
    std::lock_guard lock(m_mutex);
    auto found = m_perAddress.find(address);
    // An address with nothing taken leaves m_taken untouched.
    if (found == m_perAddress.end())
        return;
    m_taken -= bytes;
    if ((found->second -= bytes) == 0)
        m_perAddress.erase(found);
}

size_t BodyBudget::taken() const
{
    std::lock_guard lock(m_mutex);
    return m_taken;
}
