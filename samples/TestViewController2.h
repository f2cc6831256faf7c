#pragma once
// A test screen: a white view with one purple button "test2" that does nothing.
#include "platform/ViewController.h"

class TestViewController2 : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "TestViewController2"; }
    void viewDidLoad() override;
};
