/*
 * Helpers the handlers share to read, validate and normalise request values and to refuse a call
 * with its type's refusal code. They cover date-times, optional texts, sort order, text length in
 * characters, phone masking and checking, comma-separated id lists, and the coach and student
 * lookup used by several request kinds.
 */
#include "RequestValues.h"

#include "DateTime.h"
#include "ServiceReply.h"

#include <algorithm>
#include <cctype>
#include <set>

std::string requiredDateTime(const RequestItem& item, const std::string& key)
{
    // The parsed moment is rewritten in storage form, so queries compare uniformly formatted
    // texts.
    auto moment = DateTime::parse(item.text(key));
    if (!moment)
        throw BadRequest("参数\"" + key + "\"不是有效的日期时间");
    return moment->storageText();
}

std::optional<std::string> nonEmptyText(const RequestItem& item, const std::string& key)
{
    auto value = item.optionalText(key);
    // An empty value counts as absent, so an empty filter sent by the client filters nothing.
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

ListOrder sortOrder(const RequestItem& item, std::initializer_list<std::pair<const char*, SortKey>> keys)
{
    // The first key with a non-empty value decides the order, and later keys are ignored. No such
    // key gives the default ListOrder.
    for (const auto& [key, sortKey] : keys) {
        auto value = nonEmptyText(item, key);
        if (!value)
            continue;
        if (*value != "1" && *value != "2")
            throw BadRequest("参数\"" + std::string(key) + "\"只能是1或2");
        return { sortKey, *value == "2" };
    }
    return {};
}

void refuse(const ServiceCall& call, std::string message)
{
    throw ServiceRefusal(ServiceReply::refusalCode(call.type), std::move(message));
}

size_t characterCount(const std::string& text)
{
    // Every byte but the continuation bytes starts a character.
    size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

void requireAtMostCharacters(const ServiceCall& call, const std::string& text, size_t maxCharacters, const std::string& what)
{
    if (characterCount(text) > maxCharacters)
        refuse(call, what + "不能超过" + std::to_string(maxCharacters) + "字");
}

std::string maskedPhone(const std::string& phone)
{
    if (phone.size() < 7)
        return std::string(phone.size(), '*');
    // The first three and the last two characters are kept: "13812345678" gives "138******78",
    // with 11 − 5 = 6 stars. Anything shorter than 7 is fully starred.
    return phone.substr(0, 3) + std::string(phone.size() - 5, '*') + phone.substr(phone.size() - 2);
}

bool isMobileNumber(const std::string& text)
{
    return text.size() == 11 && text[0] == '1' && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::string> idList(const RequestItem& item, const std::string& key)
{
    std::string text = item.text(key);
    std::vector<std::string> ids;
    std::set<std::string> seen;
    size_t start = 0;
    // Using <= lets a trailing empty piece be split too. For example, " a, b,,a " gives "a", "b",
    // "" (skipped) and "a" (a duplicate), so the result is ["a","b"].
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string id = text.substr(start, end - start);
        id.erase(0, id.find_first_not_of(' '));
        // An id of only spaces is emptied by the line above, and npos + 1 here is 0, so nothing
        // more is erased.
        id.erase(id.find_last_not_of(' ') + 1);
        if (!id.empty() && seen.insert(id).second)
            ids.push_back(id);
        start = end + 1;
    }
    if (ids.empty())
        throw BadRequest("至少选择一条进行处理");
    return ids;
}

CoachAndStudent requiredCoachAndStudent(const ServiceCall& call, StorageSession& session, const RequestItem& item,
    const std::string& coachKey, const std::string& failure)
{
    // The coach is looked up first, so a request with both ids unknown reports the missing coach.
    // The caller's failure text is appended to either message.
    auto coach = session.coachAndSchool(item.text(coachKey));
    if (!coach)
        refuse(call, "教练不存在," + failure);
    auto student = session.studentIdentity(item.text("SysRegID"));
    if (!student)
        refuse(call, "学员不存在," + failure);
    return { coach->first, coach->second, *student };
}
