/*
 * Keeps one process-wide set of (sender, kind) pairs; taking a pair already in it yields null.
 */
#include "shell/core/RequestsOut.h"

#include <set>
#include <utility>

namespace {

// Only the main thread sends and completes requests.
std::set<std::pair<const void*, QString>>& marked() {
    static std::set<std::pair<const void*, QString>> out;
    return out;
}

}  // namespace

std::shared_ptr<RequestsOut::Mark> RequestsOut::take(const void* sender, const QString& kind) {
    if (!marked().insert({sender, kind}).second) return nullptr;
    return std::make_shared<Mark>(sender, kind);
}

void RequestsOut::Mark::giveBack() {
    // Only the first call erases, so the destructor after the completion's giveBack cannot erase a
    // pair a newer mark has taken.
    if (std::exchange(m_givenBack, true)) return;
    marked().erase({m_sender, m_kind});
}
