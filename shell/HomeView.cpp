#include "shell/HomeView.h"

#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/PageControl.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"
#include "platform/Timer.h"
#include "platform/WebImage.h"
#include "shell/core/ImageLoadModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/PictureFetch.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"

#include <QJsonArray>

#include <cmath>

namespace {

constexpr double pageSeconds = 6.0;

// The picture a pager position shows: position 0 repeats the last picture, position count + 1
// the first, and position k in between shows picture k - 1.
int pictureAt(int position, int count) {
    if (position == 0) return count - 1;
    if (position == count + 1) return 0;
    return position - 1;
}

}  // namespace

void HomeView::registerClass() { UI_REGISTER_CLASS(HomeView); }

std::shared_ptr<HomeView> HomeView::create(const ui::Rect& frame) {
    auto banner = std::make_shared<HomeView>(frame);
    banner->downImg();
    return banner;
}

HomeView::HomeView(const ui::Rect& frame) : View(frame) {}

HomeView::~HomeView() = default;

std::shared_ptr<HomeView> HomeView::self() { return std::static_pointer_cast<HomeView>(shared_from_this()); }

void HomeView::downImg() {
    ServiceRequest request(RequestIndex::BannerListRequest());
    request.addItem({{QStringLiteral("type"), QStringLiteral("2")}, {QStringLiteral("count"), QStringLiteral("5")}});
    auto banner = self();
    request.send(banner, [banner](const ServiceReply& reply) { banner->takeBannerReply(reply); });
}

void HomeView::takeBannerReply(const ServiceReply& reply) {
    // The completion has already taken the progress message down. It is not hidden again here: a
    // second hide would pass over the fading message and take down whatever lies below it, which
    // is another screen's to hide.
    m_advlists.clear();
    if (!RequestIndex::BannerListRequest().succeeded(reply)) {
        OverlayShortcuts::showError(reply.msg());
        return;
    }
    for (const QJsonValue& item : reply.payloadList(QStringLiteral("Info")))
        m_advlists.push_back(ImageLoadModel::messageWithDict(item.toObject()));
    createAdvlistView();
}

std::shared_ptr<ui::ScrollView> HomeView::createAdvlistView() {
    if (m_advlists.empty()) return nullptr;
    buildPager(static_cast<int>(m_advlists.size()), ui::Color::rgb(223, 223, 223),
               [this](const std::shared_ptr<ui::ImageView>& imageView, int picture) {
                   ui::loadImageInto(imageView, m_advlists[static_cast<size_t>(picture)]->TuPianURL());
               });
    return m_scrollView;
}

void HomeView::homeScrollView() {
    m_slideImages = {QStringLiteral("guide0.jpeg"), QStringLiteral("guide1.jpeg"), QStringLiteral("guide2.jpeg")};
    buildPager(static_cast<int>(m_slideImages.size()), ui::Color::gray(),
               [this](const std::shared_ptr<ui::ImageView>& imageView, int picture) {
                   imageView->setImageNamed(m_slideImages[picture]);
               });
}

void HomeView::buildPager(int count, const ui::Color& background,
                          const std::function<void(const std::shared_ptr<ui::ImageView>&, int)>& fill) {
    m_pictureCount = count;
    const ui::Rect pagerFrame = frame();
    const double w = pagerFrame.width();
    const double h = pagerFrame.height();

    m_scrollView = ui::ScrollView::create(pagerFrame);
    m_scrollView->setBounces(true);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setUserInteractionEnabled(true);
    m_scrollView->setDelegate(self());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setBackgroundColor(background);
    addSubview(m_scrollView);

    for (int position = 0; position < count + 2; ++position) {
        auto imageView = ui::ImageView::create(ui::Rect(position * w, 0, w, h));
        fill(imageView, pictureAt(position, count));
        m_scrollView->addSubview(imageView);
    }
    m_scrollView->setContentSize({(count + 2) * w, h});
    m_scrollView->setContentOffset({w, 0}, false);

    // The timer starts on the next pass of the run loop, once the banner is on screen.
    auto banner = self();
    ui::RunLoop::main().after(0, [banner] { banner->updateScrollView(); });

    m_mPageControl = ui::PageControl::create(ui::Rect(w / 2 - 30, h - 30, 60, 30));
    m_mPageControl->setNumberOfPages(count);
    m_mPageControl->setCurrentPage(0);
    m_mPageControl->addTarget(ui::ControlEvent::ValueChanged, weakAction(*this, &HomeView::pageChange));
    addSubview(m_mPageControl);
}

void HomeView::updateScrollView() {
    if (m_myTimer) m_myTimer->invalidate();
    // A banner that the hub took off its page before the reply came (it replaces the banner at
    // every appearance) pages no more: a timer would keep it alive, unseen, for good.
    if (!superview()) return;
    auto banner = self();
    m_myTimer = ui::RunLoop::main().scheduleTimer(pageSeconds, true,
                                                  [banner](ui::Timer& timer) { banner->handleMaxShowTimer(timer); });
}

void HomeView::handleMaxShowTimer(ui::Timer&) {
    if (!m_scrollView) return;
    const double w = m_scrollView->frame().width();
    const double h = m_scrollView->frame().height();
    const double x = m_scrollView->contentOffset().x;
    if (x != m_pictureCount * w) {
        m_scrollView->scrollRectToVisible(ui::Rect(x + w, 0, w, h), true);
        return;
    }
    // The last picture is up: position 0 shows it too, so jump there unseen and slide on to the
    // first picture, which lies next to it.
    m_scrollView->setContentOffset({0, 0}, false);
    m_scrollView->scrollRectToVisible(ui::Rect(w, 0, w, h), true);
}

void HomeView::pageChange(ui::PageControl* sender) {
    if (!sender || !m_scrollView) return;
    const double w = m_scrollView->frame().width();
    m_scrollView->setContentOffset({(sender->currentPage() + 1) * w, 0}, true);
}

void HomeView::scrollViewDidEndScrollingAnimation(ui::ScrollView& pager) {
    updateCurrentPage(pager);
    ui::log(QStringLiteral("banner offset %1").arg(pager.contentOffset().x));
}

void HomeView::scrollViewDidEndDecelerating(ui::ScrollView& pager) {
    const double w = pager.frame().width();
    const int n = m_pictureCount;
    const int position = static_cast<int>(std::floor((pager.contentOffset().x - w / (n + 2)) / w)) + 1;
    // A drag past either end rests on a copy: move to the picture's own position.
    if (position == 0)
        pager.setContentOffset({n * w, 0}, false);
    else if (position == n + 1)
        pager.setContentOffset({w, 0}, false);
    updateCurrentPage(pager);
}

void HomeView::updateCurrentPage(const ui::ScrollView& pager) {
    if (!m_mPageControl) return;
    const double w = pager.frame().width();
    const double x = pager.contentOffset().x;
    m_mPageControl->setCurrentPage(static_cast<int>(std::floor((x - w - w / 2) / w)) + 1);
}

void HomeView::loadImgs() { getPictureFromServer(TevTools::getURl() + QStringLiteral("/app/tupianservice/")); }

void HomeView::getPictureFromServer(const QString& address) {
    auto banner = self();
    PictureFetch::fetch(address, [banner](std::shared_ptr<ui::Image> picture) {
        const auto& pager = banner->m_scrollView;
        if (!pager) return;
        const ui::Rect position1(pager->frame().width(), 0, pager->frame().width(), pager->frame().height());
        pager->addSubview(ui::ImageView::create(position1, picture));
    });
}
