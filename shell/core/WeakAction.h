#pragma once
// Turns a screen (or view) and one of its member functions into a plain callback that holds the
// screen weakly: once the screen is gone the callback does nothing. A sender handed over by
// reference (the control of a control event, the recogniser of a gesture) reaches a member that
// takes a pointer as that pointer, cast to the member's type; a member without parameters ignores
// what the callback is given.
//
//   button->addTarget(ui::ControlEvent::TouchDown, weakAction(*this, &ViewController::BtnCallback));
//   row->addGestureRecognizer(ui::TapGestureRecognizer::create(weakAction(*this, &ViewController::login)));
#include "platform/View.h"
#include "platform/ViewController.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace weak_action_detail {

template <class T>
std::weak_ptr<T> weakSelf(T& self) {
    if constexpr (std::is_base_of_v<ui::ViewController, T>)
        return std::static_pointer_cast<T>(self.ui::ViewController::shared_from_this());
    else
        return std::static_pointer_cast<T>(self.ui::View::shared_from_this());
}

template <class Parameter, class Argument>
decltype(auto) adapt(Argument&& argument) {
    if constexpr (std::is_pointer_v<Parameter> && !std::is_pointer_v<std::remove_reference_t<Argument>>)
        return dynamic_cast<Parameter>(&argument);
    else
        return std::forward<Argument>(argument);
}

}  // namespace weak_action_detail

// The screen must already be owned by a shared_ptr (as every controller and view is once made).
template <class T, class... Parameters>
auto weakAction(T& self, void (T::*member)(Parameters...)) {
    std::weak_ptr<T> weak = weak_action_detail::weakSelf(self);
    return [weak, member](auto&&... arguments) {
        auto alive = weak.lock();
        if (!alive) return;
        if constexpr (sizeof...(Parameters) == 0)
            (alive.get()->*member)();
        else
            (alive.get()->*member)(
                weak_action_detail::adapt<Parameters>(std::forward<decltype(arguments)>(arguments))...);
    };
}
