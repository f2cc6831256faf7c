/*
 * Shows the mock exam page for the subject stored in TevTools. viewDidLoad names the subject in
 * kmDesc and builds the page address with examAddress under the site root from TevTools::getKS. It
 * then loads that address in the web view, whose failures go to didFailLoadWithError.
 */
#include "enrolment/MnViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "shell/core/TevTools.h"
#include "shell/core/UnreachablePage.h"

void MnViewController::registerClass() {
    UI_REGISTER_CLASS(MnViewController)
    UI_OUTLETS(MnViewController, mnWebView, kmDesc)
    UI_ACTIONS(MnViewController, finish);
}

QString MnViewController::examAddress(const QString& examSubject) {
    // The root from getKS is joined directly to the page path; for example, subject "4" gives the
    // root followed by "km4weixin/km4.html".
    if (examSubject == QLatin1String("1")) return TevTools::getKS() + QStringLiteral("km1weixin/km1.html");
    if (examSubject == QLatin1String("4")) return TevTools::getKS() + QStringLiteral("km4weixin/km4.html");
    return {};
}

void MnViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto page = mnWebView.lock();
    page->setDelegate(std::static_pointer_cast<MnViewController>(shared_from_this()));
    const QString subject = TevTools::getKmType();
    if (subject == QLatin1String("1"))
        kmDesc.lock()->setText(QStringLiteral("科目一"));
    else if (subject == QLatin1String("4"))
        kmDesc.lock()->setText(QStringLiteral("科目四"));
    // A subject other than "1" or "4" leaves kmDesc as the scene set it and gives an empty
    // address.
    const QString address = examAddress(subject);
    page->setScalesPageToFit(true);
    view()->bringSubviewToFront(page);
    // Another subject has no page: nothing is loaded.
    if (!address.isEmpty()) page->loadRequest(address);
}

// Any load failure replaces the page with the unreachable notice.
void MnViewController::didFailLoadWithError(ui::WebView& webView, const QString&) { UnreachablePage::show(webView); }

void MnViewController::finish() {
    endEditing(true);
    dismissViewController(true);
}
