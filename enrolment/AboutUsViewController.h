#pragma once
// "关于我们": the service's about page in a web view.
#include "platform/ViewController.h"
#include "platform/WebViewDelegate.h"

#include <QString>

#include <memory>

namespace ui {
class LayoutConstraint;
class WebView;
}  // namespace ui

class AboutUsViewController : public ui::ViewController, public ui::WebViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "AboutUsViewController"; }

    // Outlets of the scene "aboutUsStord".
    std::weak_ptr<ui::WebView> contentWebView;
    std::weak_ptr<ui::LayoutConstraint> returnz_label_horizontal;
    std::weak_ptr<ui::LayoutConstraint> label_titleView_horizontal;

    // The about page: the service base address followed by "/html/detail/guanyuwomen.html".
    static QString aboutPageAddress();

    void viewDidLoad() override;
    // The service cannot be reached: the app's own words instead of an empty view.
    void didFailLoadWithError(ui::WebView& webView, const QString& error) override;

    // The back control.
    void returnBtn();
};
