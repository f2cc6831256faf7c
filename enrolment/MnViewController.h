#pragma once
// The mock exam of subject one or four (the subject chosen on the hub): the exam site's page in a
// web view under the subject's name.
#include "platform/ViewController.h"
#include "platform/WebViewDelegate.h"

#include <QString>

#include <memory>

namespace ui {
class Label;
class WebView;
}  // namespace ui

class MnViewController : public ui::ViewController, public ui::WebViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "MnViewController"; }

    // Outlets of the scene "mnksId".
    std::weak_ptr<ui::WebView> mnWebView;
    std::weak_ptr<ui::Label> kmDesc;

    // The page address of an exam subject ("1" or "4") under the exam site's root; empty for any
    // other subject.
    static QString examAddress(const QString& examSubject);

    void viewDidLoad() override;
    // The exam site cannot be reached: the app's own words instead of an empty view.
    void didFailLoadWithError(ui::WebView& webView, const QString& error) override;

    // The back control.
    void finish();
};
