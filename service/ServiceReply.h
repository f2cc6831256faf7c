#pragma once

#include "Record.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

// The one JSON object every request is answered with: "err" (the reply code), "msg" (a text for
// the user) and at most one payload key. Every value the client reads is a text.
struct ServiceReply {
    std::string err;
    std::string msg;
    std::optional<std::string> payloadKey;
    nlohmann::json payload;
    // A login's sign-in token, beside its payload; no other reply carries one.
    std::optional<std::string> token;
    // The HTTP status of a request kind's answer: 200, or what a refusal marks (ServiceRefusal).
    int httpStatus = 200;
    // What the request does once its changes are on disk, and only then: a message that must not
    // go out for a change that might still be lost (an SMS code). Throws when it cannot be done.
    std::function<void()> afterStored;

    // Success is the request type times 100, as a text; the type's own refusal is one more.
    static std::string successCode(int type);
    static std::string refusalCode(int type);

    static ServiceReply success(int type, std::string msg);
    static ServiceReply failure(std::string code, std::string msg);
    ServiceReply& with(std::string key, nlohmann::json value);

    nlohmann::json toJson() const;
    std::string body() const;
};

// A stored record as the client reads it: texts only, stored date-times in the client's
// "2015/6/2 8:00:00" shape.
nlohmann::json recordJson(const Record& record);
nlohmann::json recordsJson(const Records& records);

// Replaces service-relative addresses ("/demo/images/…") under the picture keys with absolute
// ones on the address the client reached the service by.
void absolutizePictureAddresses(nlohmann::json& payload, const std::string& baseUrl);
