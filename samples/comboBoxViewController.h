#pragma once
// The drop-down's demo screen: one drop-down of schools at the top.
#include "platform/ViewController.h"

class ComboBoxView;

class comboBoxViewController : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "comboBoxViewController"; }
    void viewDidLoad() override;

    std::shared_ptr<ComboBoxView> comboBox;
};
