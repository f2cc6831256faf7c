#pragma once
// A test screen with nothing of its own.
#include "platform/ViewController.h"

class TestViewController4ViewController : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "TestViewController4ViewController"; }
};
