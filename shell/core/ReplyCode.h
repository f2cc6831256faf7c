#pragma once
// The code a reply carries under "err", compared exactly. Only a text counts: a missing "err", or
// one that is a number or anything else, matches no code at all.
#include <QString>

#include <initializer_list>

class ReplyCode {
public:
    ReplyCode() = default;
    explicit ReplyCode(QString text) : m_text(std::move(text)), m_present(true) {}

    bool isPresent() const { return m_present; }
    // The code as sent; null when the reply has none.
    const QString& text() const { return m_text; }

    bool is(QStringView code) const { return m_present && m_text == code; }
    bool isOneOf(std::initializer_list<QStringView> codes) const {
        for (QStringView code : codes)
            if (is(code)) return true;
        return false;
    }

private:
    QString m_text;
    bool m_present = false;
};
