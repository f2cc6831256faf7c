#pragma once
// A check box or radio button: an icon showing the checked or the unchecked image beside a label
// with the option's text. A tap toggles it, then tells its delegate.
//
// Image pairs by style: 2 is the radio pair "select_down.png" / "select_up.png" (what every
// screen uses), 0 and 1 the check box pair "checked.png" / "unchecked.png"; any other style keeps
// the pair it had. A new button is unchecked, style 0.
#include "platform/Control.h"

#include <QJsonValue>
#include <QString>

#include <memory>

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class CheckButtonDelegate;

class CheckButton : public ui::Control {
public:
    // The icon is a square of the frame's height less 10 at the left, the label fills the rest.
    static std::shared_ptr<CheckButton> create(const ui::Rect& frame);
    explicit CheckButton(const ui::Rect& frame);
    const char* className() const override { return "CheckButton"; }

    // Screens set the option's text and font here.
    const std::shared_ptr<ui::Label>& label() const { return m_label; }
    const std::shared_ptr<ui::ImageView>& icon() const { return m_icon; }

    bool isChecked() const { return m_checked; }
    // Shows the image named by checkname() or uncheckname().
    void setChecked(bool checked);

    int style() const { return m_style; }
    void setStyle(int style);
    const QString& checkname() const { return m_checkname; }
    const QString& uncheckname() const { return m_uncheckname; }

    // An option value a screen attaches (a number); only RadioGroup reads it back.
    const QJsonValue& value() const { return m_value; }
    void setValue(const QJsonValue& value) { m_value = value; }

    // Held strongly: a RadioGroup lives as long as its members through this.
    const std::shared_ptr<CheckButtonDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<CheckButtonDelegate> delegate) { m_delegate = std::move(delegate); }

    // The touch-up-inside action: toggles, then tells the delegate.
    void clicked();

private:
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::ImageView> m_icon;
    bool m_checked = false;
    QJsonValue m_value;
    std::shared_ptr<CheckButtonDelegate> m_delegate;
    int m_style = 0;
    QString m_checkname;
    QString m_uncheckname;
};
