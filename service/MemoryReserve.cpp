#include "MemoryReserve.h"

#include <sys/mman.h>

#include <atomic>
#include <mutex>
#include <new>

namespace {

size_t reserveBytes = 0;
// The reserve while it is held; null once spent.
std::atomic<void*> reserve { nullptr };
std::atomic<bool> wasSpent { false };

// Address space only, neither touched nor counted as memory in use: what a limit on address
// space, as a container or a busy host sets, refuses first.
void* takeReserve()
{
    void* taken = ::mmap(nullptr, reserveBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return taken == MAP_FAILED ? nullptr : taken;
}

} // namespace

void MemoryReserve::install(size_t bytes)
{
    reserveBytes = bytes;
    reserve = takeReserve();
    std::set_new_handler(&MemoryReserve::onAllocationFailed);
}

void MemoryReserve::onAllocationFailed()
{
    void* held = reserve.exchange(nullptr);
    if (!held)
        throw std::bad_alloc();
    wasSpent = true;
    ::munmap(held, reserveBytes);
    // The failed allocation is tried again, now with the reserve's room.
}

bool MemoryReserve::spent()
{
    if (!wasSpent.load(std::memory_order_relaxed))
        return false;
    static std::mutex retaking;
    std::lock_guard lock(retaking);
    if (!wasSpent)
        return false;
    void* taken = takeReserve();
    if (!taken)
        return true;
    void* expected = nullptr;
    if (!reserve.compare_exchange_strong(expected, taken))
        ::munmap(taken, reserveBytes);
    wasSpent = false;
    return false;
}
