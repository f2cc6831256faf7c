#pragma once
// The phone sizes the screens lay themselves out for: 320×480, 320×568, and the 375- and
// 414-point-wide phones (any height). A screen reads the current one from the main screen and
// sets its constraints' constants for it:
//
//   const DeviceSize size = DeviceSize::current();
//   size.setConstants({con_learnCarH}, {.at320x568 = 401, .at375 = 525, .at414 = 525});
//   if (size.isNarrow()) ...
#include <initializer_list>
#include <memory>
#include <optional>

namespace ui {
class LayoutConstraint;
}

class DeviceSize {
public:
    enum class Kind { Phone320x480, Phone320x568, Phone375, Phone414, Other };

    // A constant for each size; a size left out keeps the scene's own value.
    struct PerSize {
        std::optional<double> at320x480 = std::nullopt;
        std::optional<double> at320x568 = std::nullopt;
        std::optional<double> at375 = std::nullopt;
        std::optional<double> at414 = std::nullopt;
    };
    using Constraints = std::initializer_list<std::weak_ptr<ui::LayoutConstraint>>;

    explicit DeviceSize(Kind kind) : m_kind(kind) {}
    static DeviceSize of(double width, double height);
    // The size of the main screen.
    static DeviceSize current();

    Kind kind() const { return m_kind; }
    bool operator==(const DeviceSize&) const = default;
    // 320 points wide (320×480 or 320×568).
    bool isNarrow() const { return m_kind == Kind::Phone320x480 || m_kind == Kind::Phone320x568; }
    // 375 or 414 points wide.
    bool isWide() const { return m_kind == Kind::Phone375 || m_kind == Kind::Phone414; }

    // This size's value of the table, if it has one.
    std::optional<double> valueIn(const PerSize& values) const;
    // Sets every constraint of the list (those still alive) to this size's value, if it has one.
    void setConstants(Constraints constraints, const PerSize& values) const;
    // Sets every constraint of the list (those still alive) to one value, whatever the size.
    static void setConstants(Constraints constraints, double value);

private:
    Kind m_kind;
};
