#pragma once
// A fault a developer must fix before the app can run: a missing storyboard scene, nib, outlet,
// action or resource. Thrown loudly instead of leaving a null outlet behind.
#include <stdexcept>
#include <string>

namespace ui {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ui
