#pragma once
// A test screen: a white view with one purple button "test4" that does nothing.
#include "platform/ViewController.h"

class TextViewController4 : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "TextViewController4"; }
    void viewDidLoad() override;
};
