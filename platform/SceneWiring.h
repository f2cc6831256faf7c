#pragma once
// How scene descriptions plug into the views: which events a view can send to an action, and where
// a node's subviews go (a cell's go into its content view).
#include "platform/Binding.h"

#include <QString>
#include <memory>
#include <optional>

namespace ui {

class View;

// Makes `view` run `call` on `event`: "tap" adds a tap recogniser; other names are control events
// ("touchUpInside", "valueChanged", ...). Returns the sender the call will get, or nothing when the
// view cannot send that event.
std::optional<ActionSender> connectEvent(const std::shared_ptr<View>& view, const QString& event, const ActionCall& call);

// The view that a node's "subviews" are added to.
std::shared_ptr<View> contentContainer(const std::shared_ptr<View>& view);

}  // namespace ui
