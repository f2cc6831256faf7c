#include "platform/ProgressOverlay.h"

#include "platform/ActivityIndicator.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/RunLoop.h"
#include "platform/ViewAnimation.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kMargin = 20;        // inside the box, around its content
constexpr double kSpacing = 4;        // between the indicator (or icon) and the label
constexpr double kScreenInset = 20;   // the box keeps this far from the overlay's edges
constexpr double kLabelFontSize = 16;

unsigned long long s_noticesShown = 0;

}  // namespace

std::shared_ptr<ProgressOverlay> ProgressOverlay::create(const Rect& frame) {
    auto overlay = std::make_shared<ProgressOverlay>(frame);
    overlay->addSubview(overlay->m_box);
    overlay->m_box->addSubview(overlay->m_indicator);
    overlay->m_box->addSubview(overlay->m_label);
    return overlay;
}

ProgressOverlay::ProgressOverlay(const Rect& frame)
    : View(frame),
      m_box(View::create()),
      m_label(Label::create()),
      m_indicator(ActivityIndicator::create(ActivityIndicator::Style::WhiteLarge)) {
    m_box->setBackgroundColor(Color::black().withAlpha(0.8));
    m_box->setCornerRadius(10);
    m_label->setFont(Font::boldSystemFont(kLabelFontSize));
    m_label->setTextColor(Color::white());
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setNumberOfLines(0);
    m_label->setLineBreakMode(Label::LineBreakMode::TruncateTail);
    setKeepsInFront(true);
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::showOnView(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return nullptr;
    auto overlay = create(view->bounds());
    // Beneath the notices, so that its dimming does not darken them.
    const auto overlays = overlaysOnView(*view);
    const auto notice = std::find_if(overlays.begin(), overlays.end(), [](const auto& o) { return o->isNotice(); });
    if (notice != overlays.end())
        view->insertSubviewBelow(overlay, *notice);
    else
        view->addSubview(overlay);
    overlay->show(animated);
    arrangeTurns(*view);
    return overlay;
}

void ProgressOverlay::showNoticeOnView(const std::shared_ptr<View>& view,
                                       const std::shared_ptr<ProgressOverlay>& notice, double seconds) {
    if (!view || !notice) return;
    for (const auto& other : overlaysOnView(*view))
        if (other->isNotice() && !other->isHiding() && other->readsLike(*notice)) return;
    notice->m_noticeSeconds = seconds;
    // Only a progress message holds the screen: a tap on a back button while a notice shows is
    // acted on.
    notice->setUserInteractionEnabled(false);
    notice->m_noticeOrder = ++s_noticesShown;
    notice->setFrame(view->bounds());
    notice->setAlpha(0);  // unseen until its turn
    view->addSubview(notice);
    arrangeTurns(*view);
}

void ProgressOverlay::arrangeTurns(View& view) {
    auto overlays = overlaysOnView(view);
    std::erase_if(overlays, [](const auto& overlay) { return overlay->m_finished; });
    std::vector<std::shared_ptr<ProgressOverlay>> notices;
    std::copy_if(overlays.begin(), overlays.end(), std::back_inserter(notices),
                 [](const auto& overlay) { return overlay->isNotice(); });
    std::stable_sort(notices.begin(), notices.end(),
                     [](const auto& a, const auto& b) { return a->m_noticeOrder < b->m_noticeOrder; });

    // The turn goes to the oldest notice; a notice whose time is over leaves at once for the next.
    // Without notices, to the latest progress message still showing, else to the latest fading out.
    std::shared_ptr<ProgressOverlay> turn;
    for (const auto& notice : notices) {
        if (notice->isHiding() && notice != notices.back()) continue;
        turn = notice;
        break;
    }
    for (auto it = overlays.rbegin(); !turn && it != overlays.rend(); ++it)
        if (!(*it)->isHiding()) turn = *it;
    if (!turn && !overlays.empty()) turn = overlays.back();

    for (const auto& overlay : overlays) {
        if (overlay == turn) continue;
        if (overlay->isHiding())
            overlay->finishHiding();  // fading out: gives way at once
        else
            overlay->m_box->setHidden(true);  // waits under the one whose turn it is
    }
    if (!turn) return;
    turn->m_box->setHidden(false);
    if (!turn->isNotice() || turn->m_noticeStarted) return;
    turn->m_noticeStarted = true;
    turn->show(true);
    turn->hideAfterDelay(true, turn->m_noticeSeconds);
}

std::vector<std::shared_ptr<ProgressOverlay>> ProgressOverlay::overlaysOnView(const View& view) {
    std::vector<std::shared_ptr<ProgressOverlay>> overlays;
    for (const auto& subview : view.subviews())
        if (auto overlay = std::dynamic_pointer_cast<ProgressOverlay>(subview)) overlays.push_back(overlay);
    return overlays;
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::topmostOverlayOnView(const View& view) {
    // One that is already fading out does not count: hiding it again would leave the one below
    // it standing, blocking the screen for good. Nor does a notice that hides itself: cutting it
    // short for a later, unrelated reply would take it away before it can be read.
    auto overlays = overlaysOnView(view);
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if (!(*it)->isHiding() && !(*it)->willHide()) return *it;
    return nullptr;
}

bool ProgressOverlay::hideTopmostOverlayOnView(const View& view, bool animated) {
    auto overlay = topmostOverlayOnView(view);
    if (!overlay) return false;
    overlay->hide(animated);
    return true;
}

bool ProgressOverlay::readsLike(const ProgressOverlay& other) const {
    if (labelText() != other.labelText() || m_mode != other.m_mode) return false;
    if (m_mode != Mode::CustomView || m_customView == other.m_customView) return true;
    const auto mine = std::dynamic_pointer_cast<ImageView>(m_customView);
    const auto theirs = std::dynamic_pointer_cast<ImageView>(other.m_customView);
    if (!mine || !theirs || !mine->image() || !theirs->image()) return false;
    // Each notice loads its icon afresh: the same picture is the same file.
    const QString& path = mine->image()->path();
    return mine->image() == theirs->image() || (!path.isEmpty() && path == theirs->image()->path());
}

QString ProgressOverlay::labelText() const { return m_label->text(); }

void ProgressOverlay::setLabelText(const QString& text) {
    m_label->setText(text);
    setNeedsLayout();
}

void ProgressOverlay::setMode(Mode mode) {
    if (auto shown = contentView()) shown->removeFromSuperview();
    m_mode = mode;
    if (auto shown = contentView()) m_box->addSubview(shown);
    if (m_mode == Mode::BusyIndicator && !m_hiding) m_indicator->startAnimating();
    else m_indicator->stopAnimating();
    setNeedsLayout();
}

void ProgressOverlay::setCustomView(const std::shared_ptr<View>& view) {
    if (m_customView) m_customView->removeFromSuperview();
    m_customView = view;
    if (m_mode == Mode::CustomView && m_customView) m_box->addSubview(m_customView);
    setNeedsLayout();
}

void ProgressOverlay::setDimsBackground(bool dims) {
    m_dimsBackground = dims;
    setBackgroundColor(dims ? Color::black().withAlpha(0.5) : Color::clear());
}

std::shared_ptr<View> ProgressOverlay::contentView() const {
    if (m_mode == Mode::CustomView) return m_customView;
    return m_indicator;
}

void ProgressOverlay::show(bool animated) {
    m_hiding = false;
    m_finished = false;
    if (m_mode == Mode::BusyIndicator) m_indicator->startAnimating();
    if (!animated) {
        setAlpha(1);
        return;
    }
    setAlpha(0);
    animate(animationDuration, [this] { setAlpha(1); });
}

void ProgressOverlay::hide(bool animated) {
    if (m_hiding) return;
    m_hiding = true;
    std::shared_ptr<View> host = superview();
    if (animated) {
        // Held by the completion, so that it leaves its superview even if nothing else keeps it.
        auto self = std::static_pointer_cast<ProgressOverlay>(shared_from_this());
        animate(
            animationDuration, [this] { setAlpha(0); },
            [self](bool) {
                std::shared_ptr<View> host = self->superview();
                self->finishHiding();
                if (host) arrangeTurns(*host);
            });
    } else {
        finishHiding();
    }
    if (host) arrangeTurns(*host);
}

void ProgressOverlay::hideAfterDelay(bool animated, double delay) {
    m_hideScheduled = true;
    std::weak_ptr<View> weakSelf = weak_from_this();
    RunLoop::main().after(delay, [weakSelf, animated] {
        if (auto self = std::static_pointer_cast<ProgressOverlay>(weakSelf.lock())) self->hide(animated);
    });
}

void ProgressOverlay::finishHiding() {
    if (m_finished) return;
    m_finished = true;
    m_hiding = true;
    setAlpha(0);
    m_indicator->stopAnimating();
    if (m_removesOnHide) removeFromSuperview();
}

void ProgressOverlay::layoutSubviews() {
    const Rect area = bounds();
    const double maxContentWidth = std::max(0.0, area.width() - 2 * kScreenInset - 2 * kMargin);

    Size contentSize;
    if (auto content = contentView()) {
        contentSize = content->sizeThatFits({});
        contentSize.width = std::min(contentSize.width, maxContentWidth);
    }
    // The label shows as many lines as the box has room for on the view, the last one ending in
    // "…" when the text is longer: a long text neither runs off the screen nor is laid out whole.
    const double roomForLabel = area.height() - 2 * kScreenInset - 2 * kMargin - contentSize.height - kSpacing;
    const double lineStep = m_label->font().lineHeight() + m_label->lineSpacing();
    m_label->setNumberOfLines(std::max(1, static_cast<int>((roomForLabel + m_label->lineSpacing()) / lineStep)));
    Size labelSize;
    if (!m_label->text().isEmpty()) {
        labelSize = m_label->sizeThatFits({maxContentWidth, 0});
        labelSize.width = std::min(labelSize.width, maxContentWidth);
    }
    const double spacing = contentSize.height > 0 && labelSize.height > 0 ? kSpacing : 0;

    const double boxWidth = std::max(contentSize.width, labelSize.width) + 2 * kMargin;
    const double boxHeight = contentSize.height + spacing + labelSize.height + 2 * kMargin;
    m_box->setFrame({area.midX() - boxWidth / 2, area.midY() - boxHeight / 2, boxWidth, boxHeight});

    if (auto content = contentView())
        content->setFrame({(boxWidth - contentSize.width) / 2, kMargin, contentSize.width, contentSize.height});
    m_label->setFrame({(boxWidth - labelSize.width) / 2, kMargin + contentSize.height + spacing, labelSize.width,
                       labelSize.height});
}

void ProgressOverlay::touchesBegan(const Touches&) {}
void ProgressOverlay::touchesMoved(const Touches&) {}
void ProgressOverlay::touchesEnded(const Touches&) {}
void ProgressOverlay::touchesCancelled(const Touches&) {}

}  // namespace ui
