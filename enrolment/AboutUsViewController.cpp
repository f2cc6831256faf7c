#include "enrolment/AboutUsViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/TevTools.h"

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
    if (DeviceSize::current().isNarrow()) {
        DeviceSize::setConstants({label_titleView_horizontal}, 100);
        DeviceSize::setConstants({returnz_label_horizontal}, 90);
    }
    auto page = contentWebView.lock();
    view()->addSubview(page);
    // Nothing reacts to the page's loading or its failure.
    page->loadRequest(aboutPageAddress());
}

void AboutUsViewController::returnBtn() {
    endEditing(true);
    dismissViewController(true);
}
