/*
 * Connects scene event names to views and decides where a node's subviews go. "tap" is served by a
 * tap gesture recogniser added to the view. Other names must be control events on a Control. When
 * the view cannot send the event, nothing is connected and the caller gets an empty optional to
 * report.
 */
#include "platform/SceneWiring.h"

#include "platform/Control.h"
#include "platform/TableViewCell.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"

namespace ui {

std::optional<ActionSender> connectEvent(const std::shared_ptr<View>& view, const QString& event, const ActionCall& call) {
    if (event == QLatin1String("tap")) {
        // The action runs only when the recogniser reaches Ended. The sender then carries the
        // recogniser, with no control.
        auto recognizer = TapGestureRecognizer::create(
            [call](GestureRecognizer& sender) {
                if (sender.state() == GestureRecognizer::State::Ended) call(ActionSender{nullptr, &sender});
            });
        view->addGestureRecognizer(recognizer);
        return ActionSender{nullptr, recognizer.get()};
    }
    static const std::pair<const char*, ControlEvent> controlEvents[] = {
        {"touchDown", ControlEvent::TouchDown},
        {"touchUpInside", ControlEvent::TouchUpInside},
        {"touchUpOutside", ControlEvent::TouchUpOutside},
        {"valueChanged", ControlEvent::ValueChanged},
        {"editingDidBegin", ControlEvent::EditingDidBegin},
        {"editingChanged", ControlEvent::EditingChanged},
        {"editingDidEnd", ControlEvent::EditingDidEnd},
        {"editingDidEndOnExit", ControlEvent::EditingDidEndOnExit},
    };
    // Any view that is not a Control gets nullopt for every name except "tap".
    auto control = std::dynamic_pointer_cast<Control>(view);
    if (!control) return std::nullopt;
    for (const auto& [name, controlEvent] : controlEvents) {
        if (event != QLatin1String(name)) continue;
        control->addTarget(controlEvent, [call](Control& sender) { call(ActionSender{&sender, nullptr}); });
        return ActionSender{control.get(), nullptr};
    }
    // An unknown event name on a control also gives nullopt, and no target is added.
    return std::nullopt;
}

std::shared_ptr<View> contentContainer(const std::shared_ptr<View>& view) {
    // A cell's subviews go into its content view. Every other view takes them directly.
    if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) return cell->contentView();
    return view;
}

}  // namespace ui
