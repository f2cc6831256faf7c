#pragma once

#include <cstddef>

// A reserve of address space held back for the moment memory runs out. An allocation of the
// service's own code that fails gives it up and is retried, so that the work in hand finishes
// (libraries underneath may not survive a failed allocation in the middle of their work) and is
// answered; until the reserve can be taken back, new requests are refused with 503 before they
// cost anything. Without install() nothing is held and nothing is refused.
class MemoryReserve {
public:
    static constexpr size_t defaultBytes = 16 * 1024 * 1024;

    // Takes the reserve and becomes the process's handler of failed allocations.
    static void install(size_t bytes = defaultBytes);
    // True while the reserve is spent and cannot be taken back yet: a new request is to be
    // refused. Takes the reserve back when there is room again.
    static bool spent();

private:
    static void onAllocationFailed();
};
