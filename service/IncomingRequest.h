#pragma once

#include "RequestItem.h"

#include <optional>
#include <string>
#include <string_view>

// One whole HTTP request as the connection read it, without anything of the HTTP library.
struct IncomingRequest {
    std::string method;
    std::string path;
    std::string query; // after "?", without it
    std::string body;
    RequestContext context;

    // The decoded value of the first query parameter of that name, or nothing.
    std::optional<std::string> queryValue(std::string_view name) const;
};
