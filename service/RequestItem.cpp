/*
 * Parses a POST body into a ServiceCall and reads item values by key, first exactly and then
 * without regard to ASCII case. Type numbers are range-checked as JSON numbers. Values must be
 * texts, and the helpers that require a key throw BadRequest when it is missing.
 */
#include "RequestItem.h"

#include "ServiceRefusal.h"

#include <algorithm>
#include <cstdint>

namespace {

bool sameKey(const std::string& a, const std::string& b)
{
    // Keys are ASCII names; the locale's tolower would cost a call per character.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](unsigned char x, unsigned char y) { return lower(x) == lower(y); });
}

std::optional<int> parseType(const nlohmann::json& type)
{
    // Compared as the JSON number it is, before any narrowing, so that 4294967300 is not taken for 4.
    std::optional<std::int64_t> number;
    if (type.is_number_unsigned())
        number = type.get<std::uint64_t>() > static_cast<std::uint64_t>(ServiceCall::lastType) ? -1 : static_cast<std::int64_t>(type.get<std::uint64_t>());
    else if (type.is_number_integer())
        number = type.get<std::int64_t>();
    // The booking submission is the one kind that sends its type as a text.
    else if (type.is_string() && type.get_ref<const std::string&>() == "1")
        number = 1;
    // Zero, negatives, 13 and above, fractions such as 1.5, and any text but "1" are all refused
    // as a wrong type.
    if (!number || *number < ServiceCall::firstType || *number > ServiceCall::lastType)
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace

RequestItem::RequestItem(nlohmann::json object)
    : m_object(std::move(object))
{
}

const nlohmann::json* RequestItem::find(const std::string& key) const
{
    // An exact match wins. Otherwise the first key in the object's order that matches without
    // regard to case is used.
    auto exact = m_object.find(key);
    if (exact != m_object.end())
        return &*exact;
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        if (sameKey(it.key(), key))
            return &*it;
    }
    return nullptr;
}

std::optional<std::string> RequestItem::optionalText(const std::string& key) const
{
    const nlohmann::json* value = find(key);
    if (!value)
        return std::nullopt;
    // A number under a key, as in "orgid": 5, is a bad request rather than being turned into text.
    if (!value->is_string())
        throw BadRequest("参数\"" + key + "\"必须是文本");
    return value->get<std::string>();
}

std::string RequestItem::text(const std::string& key) const
{
    auto value = optionalText(key);
    if (!value)
        throw BadRequest("缺少参数\"" + key + "\"");
    return *value;
}

std::string RequestItem::textOr(const std::string& key, const std::string& fallback) const
{
    return optionalText(key).value_or(fallback);
}

std::optional<std::string> RequestContext::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (sameKey(key, std::string(name)))
            return value;
    }
    return std::nullopt;
}

const RequestItem& ServiceCall::item() const
{
    if (items.empty())
        throw BadRequest("请求没有数据");
    return items.front();
}

ServiceCall parseServiceCall(const std::string& body)
{
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing.
    nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw BadRequest("请求格式错误");
    auto type = document.find("type");
    std::optional<int> typeNumber = type == document.end() ? std::nullopt : parseType(*type);
    if (!typeNumber)
        throw BadRequest("请求类型错误");
    auto data = document.find("data");
    if (data == document.end() || !data->is_array())
        throw BadRequest("请求缺少数据列表");

    ServiceCall call;
    call.type = *typeNumber;
    // Any element that is not an object refuses the whole call. An empty list is accepted here,
    // and item() refuses it later.
    for (auto& element : *data) {
        if (!element.is_object())
            throw BadRequest("请求数据格式错误");
        call.items.emplace_back(std::move(element));
    }
    return call;
}
