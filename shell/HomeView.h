#pragma once
// The hub's banner: a horizontally paging carousel of the pictures the picture service names,
// over the top quarter of the news page. It moves on one picture every 6 seconds, from the last
// picture on to the first, and a page control shows which picture is up.
//
// The pager has n + 2 positions for n pictures: position 0 repeats the last picture and position
// n + 1 the first, so that both the timer and a drag can go on past either end and then jump,
// unseen, to the picture's own position.
#include "platform/ScrollViewDelegate.h"
#include "platform/View.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ImageView;
class PageControl;
class ScrollView;
class Timer;
}  // namespace ui
class ImageLoadModel;
class ServiceReply;

class HomeView : public ui::View, public ui::ScrollViewDelegate {
public:
    // Enters the class for the storyboard. A banner that a scene lays out is only a placeholder:
    // made this way it fetches nothing.
    static void registerClass();

    // A banner that has sent its picture request; the request holds it until the reply.
    static std::shared_ptr<HomeView> create(const ui::Rect& frame);

    // A banner that sends nothing (as a scene makes one).
    explicit HomeView(const ui::Rect& frame = {});
    ~HomeView() override;
    const char* className() const override { return "HomeView"; }

    // Asks the picture service for the banner items.
    void downImg();
    // Builds the pager and the page control for the items; returns the pager, none without items.
    std::shared_ptr<ui::ScrollView> createAdvlistView();
    // (Re)starts the page timer. The timer holds the banner; invalidate it to let the banner go.
    void updateScrollView();
    // One timer step: on to the next picture, from the last one on to the first.
    void handleMaxShowTimer(ui::Timer& timer);
    // The page control's value-changed action: shows the chosen picture.
    void pageChange(ui::PageControl* sender);

    // A pager of the three guide pictures that ship with the app, on grey.
    void homeScrollView();
    // Fetches the service's picture address and shows it at position 1 of the pager.
    void loadImgs();
    void getPictureFromServer(const QString& address);

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<ui::Timer>& myTimer() const { return m_myTimer; }
    const std::vector<std::shared_ptr<ImageLoadModel>>& advlists() const { return m_advlists; }
    const std::shared_ptr<ui::PageControl>& mPageControl() const { return m_mPageControl; }
    const QStringList& slideImages() const { return m_slideImages; }

    void scrollViewDidScroll(ui::ScrollView&) override {}
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& pager) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& pager) override;

private:
    std::shared_ptr<HomeView> self();
    void takeBannerReply(const ServiceReply& reply);
    // Builds a pager of `count` pictures; `fill` puts picture i into an image view. Every position
    // gets a new image view.
    void buildPager(int count, const ui::Color& background,
                    const std::function<void(const std::shared_ptr<ui::ImageView>&, int picture)>& fill);
    // The page control follows the offset: the picture shown at rest, clamped to the pages.
    void updateCurrentPage(const ui::ScrollView& pager);

    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<ui::Timer> m_myTimer;
    std::vector<std::shared_ptr<ImageLoadModel>> m_advlists;
    std::shared_ptr<ui::PageControl> m_mPageControl;
    QStringList m_slideImages;
    int m_pictureCount = 0;
};
