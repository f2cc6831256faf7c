#pragma once

#include <string>
#include <utility>
#include <vector>

// What the HTTP layer sends back; kept free of the HTTP library so that the logic stays testable
// and the library is compiled in one place only.
struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
    // Headers beyond the content's type and length ("Allow" for a method not allowed).
    std::vector<std::pair<std::string, std::string>> headers;
};
