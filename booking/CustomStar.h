#pragma once
// The star view of the rating form: a row of star buttons. A tap on a star selects it and every
// star to its left and deselects the rest; the count chosen is kept as decimal text.
#include "platform/View.h"

#include <QString>

#include <memory>

namespace ui {
class Button;
}

class CustomStar : public ui::View {
public:
    // A star view without stars, on a clear background.
    static std::shared_ptr<CustomStar> create(const ui::Rect& frame);
    // `starCount` buttons tagged 0 to starCount - 1 from the left, each starW x starH at
    // x = (starW + spacing) * tag, with `normalImage` as its background and `selectedImage` when
    // selected.
    static std::shared_ptr<CustomStar> create(const ui::Rect& frame, int starCount, const QString& normalImage,
                                              const QString& selectedImage, double starW, double starH,
                                              double spacing);
    explicit CustomStar(const ui::Rect& frame);
    const char* className() const override { return "CustomStar"; }

    int num() const { return m_num; }
    // The number of stars chosen ("1" to num); null until a star has been tapped.
    const QString& startCount() const { return m_startCount; }
    void setStartCount(const QString& startCount) { m_startCount = startCount; }

    // A star's touch-up-inside action.
    void matchDescription(ui::Button& star);

private:
    int m_num = 0;
    QString m_startCount;
};
