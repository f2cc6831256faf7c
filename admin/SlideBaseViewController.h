#pragma once
// The base of both menus of the slide shell. The shell scales the menu side as it opens and
// closes; each menu decides which of its views follow the scale.
#include "platform/ViewController.h"

class SlideBaseViewController : public ui::ViewController {
public:
    const char* className() const override { return "SlideBaseViewController"; }

    double scale() const { return m_scale; }
    // Stores the factor only; the menus override it to scale their own views.
    virtual void setScale(double scale) { m_scale = scale; }

private:
    double m_scale = 0;
};
