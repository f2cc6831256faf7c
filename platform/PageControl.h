#pragma once
// A row of dots, one per page, the current one highlighted. A tap right of the current dot moves to
// the next page, left of it to the previous, and sends ValueChanged.
#include "platform/Control.h"

namespace ui {

class PageControl : public Control {
public:
    // Distance between dot centres.
    static constexpr double kDotSpacing = 16;

    static std::shared_ptr<PageControl> create(const Rect& frame = {});
    explicit PageControl(const Rect& frame = {});
    const char* className() const override { return "PageControl"; }

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    // Kept within the pages; setting it from code sends nothing.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides) { m_hidesForSinglePage = hides; }
    // True when nothing is drawn: one page (or none) while hidesForSinglePage is on.
    bool areDotsHidden() const { return m_hidesForSinglePage && m_numberOfPages <= 1; }

    const Color& pageIndicatorTintColor() const { return m_dotColor; }
    void setPageIndicatorTintColor(const Color& color) { m_dotColor = color; }
    const Color& currentPageIndicatorTintColor() const { return m_currentDotColor; }
    void setCurrentPageIndicatorTintColor(const Color& color) { m_currentDotColor = color; }

    // Centre of dot `page`, in the control's coordinates: the row is centred in the bounds.
    Point dotCenter(int page) const;
    Size sizeForNumberOfPages(int pages) const;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(m_numberOfPages); }

    void touchesEnded(const Touches& touches) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
    bool m_hidesForSinglePage = false;
    Color m_dotColor = Color::white().withAlpha(0.5);
    Color m_currentDotColor = Color::white();
};

}  // namespace ui
