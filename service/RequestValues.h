#pragma once

#include "RequestItem.h"
#include "ServiceRefusal.h"
#include "Storage.h"

#include <optional>
#include <string>
#include <vector>

// Reading the values of request items that several request kinds share, with one rule each.

// A date-time (day bounds, booking times), tolerant of blanks; BadRequest when unreadable.
std::string requiredDateTime(const RequestItem& item, const std::string& key);

// A filter value: nothing when the key is missing or its text is empty.
std::optional<std::string> nonEmptyText(const RequestItem& item, const std::string& key);

// The first of the sort keys the item carries: "2" descending, "1" ascending.
ListOrder sortOrder(const RequestItem& item, std::initializer_list<std::pair<const char*, SortKey>> keys);

// A refusal answered with the request type times 100 plus 1.
[[noreturn]] void refuse(const ServiceCall& call, std::string message);

// Characters of a UTF-8 text (the parser lets only valid UTF-8 through).
size_t characterCount(const std::string& text);

// Refuses a text of more than `maxCharacters` characters: "<what>不能超过<max>字".
void requireAtMostCharacters(const ServiceCall& call, const std::string& text, size_t maxCharacters, const std::string& what);

// A phone number as the log shows it: the first three and last two digits, the rest hidden.
std::string maskedPhone(const std::string& phone);

// An eleven-digit mobile number starting with 1.
bool isMobileNumber(const std::string& text);

// Identifiers joined by "," ("12,7,9"), in order, without blanks or repeats; BadRequest when none.
std::vector<std::string> idList(const RequestItem& item, const std::string& key);

// Who a new booking or rating is between: the coach and the student it names, and the coach's
// school, which the record is filed under, and the student as the account names them.
struct CoachAndStudent {
    std::string coachId;
    std::string schoolId;
    StudentIdentity student;
};

// The coach under `coachKey` and the student under "SysRegID", both known; otherwise a refusal
// "教练不存在,<failure>" or "学员不存在,<failure>", the coach checked first.
CoachAndStudent requiredCoachAndStudent(const ServiceCall& call, StorageSession& session, const RequestItem& item,
    const std::string& coachKey, const std::string& failure);
