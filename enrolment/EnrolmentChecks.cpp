/*
 * Checks a visitor's typed text against fixed patterns, each compiled once on first use and
 * required to match the entire text.
 */
#include "enrolment/EnrolmentChecks.h"

#include <QRegularExpression>

namespace {

// \d as the phone platform reads it (any decimal digit); the whole text must match.
QRegularExpression whole(const QString& pattern, QRegularExpression::PatternOptions options = {}) {
    // anchoredPattern makes the pattern match the text from start to end, so a valid number with
    // trailing text fails.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern), options);
}

}  // namespace

bool EnrolmentChecks::isMobileNumber(const QString& text) {
    // With the Unicode option, \d also accepts non-ASCII decimal digits; the patterns are tried in
    // turn and the first match returns true.
    static const QRegularExpression patterns[] = {
        whole(QStringLiteral("^1(3[0-9]|5[0-35-9]|8[025-9])\\d{8}$"), QRegularExpression::UseUnicodePropertiesOption),
        whole(QStringLiteral("^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$"),
              QRegularExpression::UseUnicodePropertiesOption),
        whole(QStringLiteral("^1(3[0-2]|5[256]|8[56])\\d{8}$"), QRegularExpression::UseUnicodePropertiesOption),
        whole(QStringLiteral("^1((33|53|8[09])[0-9]|349)\\d{7}$"), QRegularExpression::UseUnicodePropertiesOption),
    };
    if (text.isEmpty()) return false;
    for (const QRegularExpression& pattern : patterns)
        if (pattern.match(text).hasMatch()) return true;
    return false;
}

bool EnrolmentChecks::isIdentityCard(const QString& text) {
    // Only ASCII digits and a capital X pass, because no case-insensitive option is set:
    // "12345678901234567X" matches and "12345678901234567x" does not.
    static const QRegularExpression card = whole(QStringLiteral("(^[0-9]{15}$)|([0-9]{17}([0-9]|X)$)"));
    return !text.isEmpty() && card.match(text).hasMatch();
}
