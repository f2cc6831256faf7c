/*
 * Builds a sheet with a bar over a PickerView and moves it in and out of a host view. showInView
 * pins it to the bottom of the host, lays it out and adds a push-from-top slide. slideOut fades
 * it, adds a push-from-bottom slide and schedules its removal after slideDuration. The showing
 * counter and the leaving flag are shared by these steps, so a sheet shown again during a
 * slide-out is not removed by the earlier schedule.
 */
#include "platform/PickerSheet.h"

#include "platform/Button.h"
#include "platform/LayerAnimations.h"
#include "platform/PickerView.h"
#include "platform/RunLoop.h"
#include "platform/Transition.h"

namespace ui {

namespace {

// Every slide of the sheet is added under the same key, lasting slideDuration with
// ease-in-ease-out timing.
void addSlide(const std::shared_ptr<View>& sheet, Transition::Subtype from) {
    auto slide = Transition::create(Transition::Type::Push, from);
    slide->setDuration(PickerSheet::slideDuration);
    slide->setTimingFunction(TimingFunction::EaseInEaseOut);
    LayerAnimations::add(sheet, slide, QStringLiteral("sheetSlide"));
}

}  // namespace

// Starts 320 wide and barHeight + wheelHeight = 260 high; showInView later keeps that height and
// takes the host's width.
PickerSheet::PickerSheet()
    : View(Rect(0, 0, 320, barHeight + wheelHeight)), m_bar(View::create()), m_picker(PickerView::create()) {
    setBackgroundColor(Color::white());
    m_bar->setBackgroundColor(Color::rgb(240, 240, 240));
    addSubview(m_bar);
    addSubview(m_picker);
}

void PickerSheet::layoutSubviews() {
    const double width = bounds().width();
    m_bar->setFrame(Rect(0, 0, width, barHeight));
    m_picker->setFrame(Rect(0, barHeight, width, wheelHeight));
    layoutBar(width);
}

std::shared_ptr<Button> PickerSheet::addBarButton(const QString& title, std::function<void()> action) {
    auto button = Button::create(Rect(), Button::Type::System);
    button->setTitle(title);
    button->addTarget(ControlEvent::TouchUpInside, [action = std::move(action)](Control&) { action(); });
    m_bar->addSubview(button);
    return button;
}

void PickerSheet::showInView(const std::shared_ptr<View>& host) {
    if (!host) return;
    // A new showing number makes any pending removal from an earlier slide-out see a mismatch and
    // do nothing.
    ++m_showings;
    m_leaving = false;
    const Rect& area = host->bounds();
    // Flush with the host's bottom edge, keeping the sheet's own height.
    setFrame(Rect(area.minX(), area.maxY() - bounds().height(), area.width(), bounds().height()));
    // Lays out the bar and picker now, at the new width, before the slide starts.
    layoutSubviews();
    setAlpha(1);
    // shared_from_this needs the sheet to be owned by a shared_ptr already.
    host->addSubview(shared_from_this());
    addSlide(shared_from_this(), Transition::Subtype::FromTop);
}

void PickerSheet::slideOut() {
    // Does nothing outside a host or when already leaving, so repeated calls schedule only one
    // removal.
    if (!superview() || m_leaving) return;
    m_leaving = true;
    setAlpha(0);
    addSlide(shared_from_this(), Transition::Subtype::FromBottom);
    // The run loop keeps the sheet until it has left, even if its screen let go of it.
    auto self = shared_from_this();
    // Snapshot of the showing count, compared when the timer fires.
    int showing = m_showings;
    RunLoop::main().after(slideDuration, [this, self, showing] {
        if (m_showings != showing) return;
        m_leaving = false;
        removeFromSuperview();
    });
}

}  // namespace ui
