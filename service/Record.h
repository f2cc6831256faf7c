#pragma once

#include <map>
#include <string>
#include <vector>

// One stored thing as the service describes it to clients: field names are the system's own
// (the client's record fields), every value is a text.
using Record = std::map<std::string, std::string>;
using Records = std::vector<Record>;

// The field's text, or "" when the record lacks it.
inline std::string fieldOf(const Record& record, const std::string& key)
{
    auto found = record.find(key);
    return found == record.end() ? std::string() : found->second;
}
