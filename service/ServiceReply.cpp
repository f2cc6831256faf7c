/*
 * Builds the JSON object every request is answered with, and turns stored records into the texts
 * the client reads. A reply starts from success() or failure() and gains at most one payload
 * through with(). toJson() and body() then lay out "err", "msg", the payload under its key and a
 * login's token. recordJson rewrites each date-time field whose value parses into the client's
 * shape and keeps every other value as stored. absolutizePictureAddresses walks any payload,
 * arrays and nested objects included, and prefixes the picture addresses that start with "/".
 */
#include "ServiceReply.h"

#include "DateTime.h"

#include <array>
#include <string_view>

namespace {

// Fields that hold a stored date-time; the client splits them at the blank and at ":".
constexpr std::array<std::string_view, 12> dateTimeFields {
    "SDT", "EDT", "OpDT", "PingjiaDT", "FBDT", "BMDT", "JFDT", "CreateDT", "APDT", "TGDT", "KSDT", "MKDT",
};

// Names are matched exactly, case included, so "LogoURL" and "logoURL" are listed separately.
constexpr std::array<std::string_view, 6> pictureFields { "LogoURL", "logoURL", "Logo", "PathUrl", "TuPianURL", "PIC" };

// A linear scan over the fixed name list; a name outside the list is never rewritten.
template<size_t N>
bool contains(const std::array<std::string_view, N>& names, const std::string& name)
{
    for (auto candidate : names) {
        if (candidate == name)
            return true;
    }
    return false;
}

} // namespace

// Type 3 succeeds with "300"; these codes never collide with the shared negative codes in
// ErrorCode.
std::string ServiceReply::successCode(int type) { return std::to_string(type * 100); }

// Type 3 is refused with "301", one above its success code.
std::string ServiceReply::refusalCode(int type) { return std::to_string(type * 100 + 1); }

ServiceReply ServiceReply::success(int type, std::string msg)
{
    return { successCode(type), std::move(msg), std::nullopt, nullptr, std::nullopt, 200, {} };
}

ServiceReply ServiceReply::failure(std::string code, std::string msg)
{
    return { std::move(code), std::move(msg), std::nullopt, nullptr, std::nullopt, 200, {} };
}

// Replaces any earlier key and payload, so a reply carries at most one payload key; returns the
// reply so that calls can be chained.
ServiceReply& ServiceReply::with(std::string key, nlohmann::json value)
{
    payloadKey = std::move(key);
    payload = std::move(value);
    return *this;
}

nlohmann::json ServiceReply::toJson() const
{
    nlohmann::json reply { { "err", err }, { "msg", msg } };
    if (payloadKey)
        reply[*payloadKey] = payload;
    // Only a login sets a token, and it sits beside the payload rather than inside it.
    if (token)
        reply["token"] = *token;
    return reply;
}

// Texts that are not UTF-8 cannot reach a reply from a parsed request; should one come from
// storage, it is replaced rather than failing the whole reply.
std::string ServiceReply::body() const { return toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

nlohmann::json recordJson(const Record& record)
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : record) {
        std::optional<DateTime> moment;
        // The assignment inside the condition runs only for a date-time field; a value that does
        // not parse is sent as the stored text.
        if (contains(dateTimeFields, key) && (moment = DateTime::parse(value)))
            object[key] = moment->wireText();
        else
            object[key] = value;
    }
    return object;
}

nlohmann::json recordsJson(const Records& records)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& record : records)
        list.push_back(recordJson(record));
    return list;
}

void absolutizePictureAddresses(nlohmann::json& payload, const std::string& baseUrl)
{
    if (payload.is_array()) {
        for (auto& element : payload)
            absolutizePictureAddresses(element, baseUrl);
        return;
    }
    if (!payload.is_object())
        return;
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        if (it->is_string() && contains(pictureFields, it.key())) {
            const auto& address = it->get_ref<const std::string&>();
            if (!address.empty() && address.front() == '/')
                *it = baseUrl + address;
        } else if (it->is_structured()) {
            absolutizePictureAddresses(*it, baseUrl);
        }
    }
}
