/*
 * Registers the news detail screen and shows one item's page in its web view. It shrinks the body
 * text once the page loads, shows the app's own page on failure, and dismisses on the back
 * control.
 */
#include "shell/NewsDetailController.h"

#include "platform/ActivityIndicator.h"
#include "platform/ClassRegistry.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "shell/core/TevTools.h"
#include "shell/core/UnreachablePage.h"

void NewsDetailController::registerClass() {
    UI_REGISTER_CLASS(NewsDetailController)
    UI_OUTLETS(NewsDetailController, webView, activityIndicator)
    UI_ACTIONS(NewsDetailController, finsihView);
}

void NewsDetailController::viewDidLoad() {
    // The address is built once here, from the identifier set before presenting.
    ViewController::viewDidLoad();
    auto page = webView.lock();
    // Without the web view outlet nothing loads.
    if (!page) return;
    const QString address = TevTools::getNewsDetail() + m_ID;
    // The delegate is set before loading so the finish and failure callbacks reach this screen.
    page->setDelegate(std::static_pointer_cast<NewsDetailController>(shared_from_this()));
    view()->addSubview(page);
    page->loadRequest(address);
}

void NewsDetailController::webViewDidFinishLoad(ui::WebView& page) {
    // The site's pages are set for a desktop browser; at 80 % their text suits the phone.
    page.stringByEvaluatingJavaScriptFromString(
        QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '80%'"));
}

void NewsDetailController::didFailLoadWithError(ui::WebView& page, const QString&) { UnreachablePage::show(page); }

void NewsDetailController::finsihView() {
    // Editing ends first so the keyboard leaves with the screen.
    endEditing(true);
    dismissViewController(true);
}
