#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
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

// A parsed request: the request type and its items, plus the address the client reached the
// service by, so that picture addresses in replies point back at this service.
struct ServiceCall {
    int type = 0;
    std::vector<RequestItem> items;
    std::string baseUrl;

    // The first item; throws BadRequest when the list is empty.
    const RequestItem& item() const;
};

// Parses a POST body {"type": N, "data": [ {...} ]}; "type" may be a number or a text of digits.
// Throws BadRequest with a message for the user on anything else.
ServiceCall parseServiceCall(const std::string& body);
