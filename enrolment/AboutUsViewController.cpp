/*
 * The about screen. On load it adjusts two constraints on narrow phones, adds the web view, makes
 * itself the web view's delegate and requests the page under the service base address.
 */
#include "enrolment/AboutUsViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/TevTools.h"
#include "shell/core/UnreachablePage.h"

void AboutUsViewController::registerClass() {
    UI_REGISTER_CLASS(AboutUsViewController)
    UI_OUTLETS(AboutUsViewController, contentWebView, returnz_label_horizontal, label_titleView_horizontal)
    UI_ACTIONS(AboutUsViewController, returnBtn);
}

QString AboutUsViewController::aboutPageAddress() {
    return TevTools::getURl() + QStringLiteral("/html/detail/guanyuwomen.html");
}

void AboutUsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // On narrow phones the title constant becomes 100 and the back label's becomes 90.
    if (DeviceSize::current().isNarrow()) {
        DeviceSize::setConstants({label_titleView_horizontal}, 100);
        DeviceSize::setConstants({returnz_label_horizontal}, 90);
    }
    auto page = contentWebView.lock();
    view()->addSubview(page);
    // Being the delegate routes load failures to didFailLoadWithError.
    page->setDelegate(std::static_pointer_cast<AboutUsViewController>(shared_from_this()));
    page->loadRequest(aboutPageAddress());
}

void AboutUsViewController::didFailLoadWithError(ui::WebView& webView, const QString&) {
    // UnreachablePage shows its content in the same web view.
    UnreachablePage::show(webView);
}

void AboutUsViewController::returnBtn() {
    endEditing(true);
    dismissViewController(true);
}
