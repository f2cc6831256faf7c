#pragma once
// The spinning busy indicator. Hidden while stopped unless told otherwise.
#include "platform/View.h"

namespace ui {

class ActivityIndicator : public View {
public:
    enum class Style { WhiteLarge, White, Gray };

    static std::shared_ptr<ActivityIndicator> create(Style style = Style::White);
    explicit ActivityIndicator(Style style = Style::White);
    const char* className() const override { return "ActivityIndicator"; }

    Style style() const { return m_style; }
    void setStyle(Style style);
    const Color& color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    // 37 points square for the large style, 20 for the others.
    Size sizeThatFits(Size size) const override;

private:
    Style m_style;
    Color m_color;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
};

}  // namespace ui
