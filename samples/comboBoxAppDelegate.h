#pragma once
// The drop-down demo's own application delegate: shows its screen's view in its window.
#include "platform/ApplicationDelegate.h"

class comboBoxViewController;

class comboBoxAppDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunching(ui::Application& application) override;

    std::shared_ptr<comboBoxViewController> viewController;
};
