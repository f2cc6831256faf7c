#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Keeps a table of per-key counts (per address, per phone, per account) within a size, whatever
// keys a flood of requests brings: once it holds `limit` keys, the quarter whose `age` (the time
// the entry last mattered) is oldest goes. Trimming a quarter at a time keeps the cost per new key
// constant on average.
template<typename Table, typename Age>
void keepNewest(Table& table, size_t limit, Age age)
{
    if (table.size() < limit || table.empty())
        return;
    size_t drop = table.size() - limit * 3 / 4;
    std::vector<std::int64_t> ages;
    ages.reserve(table.size());
    for (const auto& entry : table)
        ages.push_back(age(entry.second));
    std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(drop - 1), ages.end());
    const std::int64_t cutoff = ages[drop - 1];
    for (auto it = table.begin(); it != table.end() && drop > 0;) {
        if (age(it->second) <= cutoff) {
            it = table.erase(it);
            --drop;
        } else {
            ++it;
        }
    }
}
