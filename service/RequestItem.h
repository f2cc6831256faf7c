#pragma once

#include "SignIn.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One object of a request's "data" list. The client spells the same key differently from one
// request kind to the next ("SysRegId", "SysRegID", "sysregid"), so keys are matched without
// regard to case. Values must be texts; anything else is a bad request.
class RequestItem {
public:
    explicit RequestItem(nlohmann::json object);

    // The text under the key; throws BadRequest when the key is missing or not a text.
    std::string text(const std::string& key) const;
    // The text under the key, or nothing when the key is missing; throws BadRequest when not a text.
    std::optional<std::string> optionalText(const std::string& key) const;
    // The text under the key, or "" when missing.
    std::string textOr(const std::string& key, const std::string& fallback = {}) const;

private:
    const nlohmann::json* find(const std::string& key) const;
    nlohmann::json m_object;
};

// Where a request came from and the HTTP headers it carried, as the connection received them.
// The handling of every request can see them (an identity check, limits per client address).
struct RequestContext {
    std::string clientAddress;
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of the first header of that name (matched without regard to case), or nothing.
    std::optional<std::string> header(std::string_view name) const;
};

// A parsed request: the request type and its items, and where it came from.
struct ServiceCall {
    // The types the service knows; anything outside is refused before it reaches a handler.
    static constexpr int firstType = 1;
    static constexpr int lastType = 12;

    int type = 0;
    std::vector<RequestItem> items;
    RequestContext context;
    // Who the request's sign-in token stands for, if it carries one.
    SignIn signIn;
    // What the route's slow preparation worked out before the request reached storage (a
    // password's hash), by name.
    std::map<std::string, std::string> prepared;

    // The first item; throws BadRequest when the list is empty.
    const RequestItem& item() const;
};

// Parses a POST body {"type": N, "data": [ {...} ]}; "type" is a whole number from firstType to
// lastType, or the text "1" that the booking submission sends. Throws BadRequest with a message
// for the user on anything else.
ServiceCall parseServiceCall(const std::string& body);
