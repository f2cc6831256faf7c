#pragma once
// A push button: a title and an image side by side, with per-state titles, title colours, images,
// background images and background colours. A state without its own falls back to Normal.
#include "platform/Control.h"

#include <QString>
#include <map>
#include <optional>

namespace ui {

class Image;
class ImageView;
class Label;

class Button : public Control {
public:
    // Custom buttons draw only what they are given, with white titles; system buttons have the
    // platform's blue titles.
    enum class Type { Custom, System };

    static std::shared_ptr<Button> create(const Rect& frame = {}, Type type = Type::Custom);
    explicit Button(const Rect& frame = {}, Type type = Type::Custom);
    const char* className() const override { return "Button"; }

    Type buttonType() const { return m_type; }
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
    void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    // Shown as the view's background colour while the button is in that state.
    void setBackgroundColorForState(const Color& color, ControlState state = ControlState::Normal);

    // What a state shows, after falling back to Normal.
    QString titleForState(ControlState state) const;
    Color titleColorForState(ControlState state) const;
    std::shared_ptr<Image> imageForState(ControlState state) const;
    std::shared_ptr<Image> backgroundImageForState(ControlState state) const;

    // What the button shows in its current state.
    QString currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The image and the title side by side.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

protected:
    void stateDidChange() override;
    void applyBackgroundColorForState();

private:
    template <typename T>
    static std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state);
    Size titleSize() const;
    Size imageSize() const;

    Type m_type;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::map<ControlState, QString> m_titles;
    std::map<ControlState, Color> m_titleColors;
    std::map<ControlState, std::shared_ptr<Image>> m_images;
    std::map<ControlState, std::shared_ptr<Image>> m_backgroundImages;
    std::map<ControlState, Color> m_backgroundColors;
    // The colour the button had before a state's colour replaced it.
    std::optional<Color> m_ownBackgroundColor;
};

}  // namespace ui
