#pragma once
// The administration screens' pictures for jiaxiao-screenshots.
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

using Shot = std::function<void(const QString& name)>;

// Signs the demo coach, then the demo school manager, in and renders their screens; `hub` is the
// first hub, which builds their shells. Throws std::runtime_error when the demo service is missing.
void shootAdministration(const std::shared_ptr<ui::ViewController>& hub, const Shot& shoot,
                         const std::function<void()>& settle);
