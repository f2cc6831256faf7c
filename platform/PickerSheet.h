#pragma once
// The frame of the picker sheets: a bar (for a title and buttons) over a picker's wheels, that
// comes in along the bottom of a screen and goes again. It slides in with a push from the top and
// out with a push from the bottom, fading, then leaves its host once the slide is over.
#include "platform/View.h"

#include <QString>
#include <functional>
#include <memory>

namespace ui {

class Button;
class PickerView;

class PickerSheet : public View {
public:
    static constexpr double slideDuration = 0.3;
    static constexpr double barHeight = 44;
    static constexpr double wheelHeight = 216;

    // Lays the sheet along the bottom of `host`, as wide as the host, and slides it in. A sheet may
    // be shown again after it went, or while it is still going.
    void showInView(const std::shared_ptr<View>& host);
    // In a host and not on its way out.
    bool isShowing() const { return superview() && !m_leaving; }

    const std::shared_ptr<View>& bar() const { return m_bar; }
    const std::shared_ptr<PickerView>& pickerView() const { return m_picker; }

    void layoutSubviews() override;

protected:
    PickerSheet();
    // Slides the sheet out; it leaves its host slideDuration later, unless shown again meanwhile.
    void slideOut();
    // A button in the bar that runs `action` when tapped; layoutBar places it.
    std::shared_ptr<Button> addBarButton(const QString& title, std::function<void()> action);
    // Places the subclass's views in the bar, `width` wide and barHeight high.
    virtual void layoutBar(double width) = 0;

private:
    std::shared_ptr<View> m_bar;
    std::shared_ptr<PickerView> m_picker;
    // Counts showings, so that the removal of an earlier slide-out spares a sheet shown again.
    int m_showings = 0;
    bool m_leaving = false;
};

}  // namespace ui
