/*
 * Counts open connections overall and per address under one mutex. admit() raises both counts only
 * when neither limit is reached, and release() lowers both.
 */
#include "ConnectionLimiter.h"

ConnectionLimiter::ConnectionLimiter(size_t maxConnections, size_t maxPerAddress)
    : m_maxConnections(maxConnections)
    , m_maxPerAddress(maxPerAddress)
{
}

ConnectionLimiter::Admission ConnectionLimiter::admit(const std::string& address)
{
    std::lock_guard lock(m_mutex);
    if (m_open >= m_maxConnections)
        return Admission::TooMany;
    size_t& fromAddress = m_perAddress[address];
    if (fromAddress >= m_maxPerAddress) {
        // This is only zero when maxPerAddress is 0. Erasing here undoes the entry that operator[]
        // created.
        if (fromAddress == 0)
            m_perAddress.erase(address);
        return Admission::TooManyFromAddress;
    }
    ++fromAddress;
    ++m_open;
    return Admission::Admitted;
}

void ConnectionLimiter::release(const std::string& address)
{
    std::lock_guard lock(m_mutex);
    auto found = m_perAddress.find(address);
    // Releasing an address that holds no admitted connection changes nothing, so m_open cannot
    // drop below the admitted count.
    if (found == m_perAddress.end())
        return;
    --m_open;
    if (--found->second == 0)
        m_perAddress.erase(found);
}

size_t ConnectionLimiter::open() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}
