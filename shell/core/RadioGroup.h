#pragma once
// The group a screen's radio buttons belong to. A screen makes a group, adds its buttons and keeps
// no reference to it: every member holds the group as its delegate, which keeps the group alive
// as long as any member lives.
//
// The group does not react to a member's tap: the screens keep one button of each group checked
// through their own tap handlers. It only remembers the member that was checked when it was added.
#include "shell/core/CheckButtonDelegate.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <vector>

class CheckButton;

class RadioGroup : public CheckButtonDelegate, public std::enable_shared_from_this<RadioGroup> {
public:
    static std::shared_ptr<RadioGroup> create() { return std::make_shared<RadioGroup>(); }

    // Makes the group the button's delegate; a checked button's label text and value become the
    // group's text and value.
    void add(const std::shared_ptr<CheckButton>& button);

    // The members still alive, in the order they were added.
    std::vector<std::shared_ptr<CheckButton>> children() const;
    const QString& text() const { return m_text; }
    const QJsonValue& value() const { return m_value; }

private:
    // Weak: the members hold the group, and the screen's view holds the members. Holding them
    // strongly as well would keep group and buttons alive for ever after their screen has gone.
    std::vector<std::weak_ptr<CheckButton>> m_children;
    QString m_text;
    QJsonValue m_value;
};
