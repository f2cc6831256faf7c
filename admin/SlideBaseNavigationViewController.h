#pragma once
// The navigation stack under the content side of the slide shell: its bar stays hidden (the
// screens bring their own menu and home buttons), and it announces itself in TevTools' slot.
#include "platform/NavigationController.h"

class SlideBaseNavigationViewController : public ui::NavigationController {
public:
    const char* className() const override { return "SlideBaseNavigationViewController"; }

    void viewDidLoad() override;

    double scale() const { return m_scale; }
    virtual void setScale(double scale) { m_scale = scale; }

private:
    double m_scale = 0;
};
