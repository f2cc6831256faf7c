#include "enrolment/BaoMingDetailController.h"

#include "enrolment/ArticlePage.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/WebView.h"
#include "shell/core/DeviceSize.h"

void BaoMingDetailController::registerClass() {
    UI_REGISTER_CLASS(BaoMingDetailController)
    UI_OUTLETS(BaoMingDetailController, baomingLable, webViewContent, bmdetailContrainstH)
    UI_ACTIONS(BaoMingDetailController, finish);
}

BaoMingDetailController::Content BaoMingDetailController::contentFor(const QString& ID) {
    static const struct {
        const char* ID;
        const char* heading;
        const char* page;
    } topics[] = {
        {"0", "报名条件", "/article/detail/2.html"}, {"1", "择校指南", "/article/detail/3.html"},
        {"2", "学车费用", "/article/detail/4.html"}, {"3", "体检事项", "/article/detail/6.html"},
        {"4", "学车流程", "/article/detail/8.html"}, {"5", "作弊与处罚", "/article/detail/9.html"},
    };
    for (const auto& topic : topics)
        if (ID == QLatin1String(topic.ID))
            return {QString::fromUtf8(topic.heading), QString::fromLatin1(topic.page), {}};
    if (ID == QLatin1String("6")) return {QStringLiteral("报考学车准驾车型"), {}, QStringLiteral("zhunjiachexing.png")};
    return {{}, QStringLiteral("/article/detail/2.html"), {}};
}

QString BaoMingDetailController::pictureAtFullWidth(const QString& picture) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<style>html, body { margin: 0; padding: 0; background: #fff; }"
               " img { display: block; width: 100%; height: auto; }</style></head>"
               "<body><img src=\"%1\"></body></html>")
        .arg(picture.toHtmlEscaped());
}

void BaoMingDetailController::viewDidLoad() {
    ViewController::viewDidLoad();
    const Content content = contentFor(m_ID);
    if (!content.heading.isNull()) baomingLable.lock()->setText(content.heading);
    constrainstsView();
    loadWebView();
}

void BaoMingDetailController::constrainstsView() {
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({bmdetailContrainstH}, 100);
}

void BaoMingDetailController::loadWebView() {
    const Content content = contentFor(m_ID);
    auto page = webViewContent.lock();
    if (!content.picture.isEmpty()) {
        // The picture lies among the application's own resources; a missing one leaves the view empty.
        if (ui::Bundle::main().pathForResource(content.picture).isEmpty()) return;
        // It is a tall table (720 by 2086 pixels): shown on its own, the engine shrinks it to the
        // view, too small to read. As the only thing on a page it fills the view's width and is
        // read by scrolling down.
        page->loadHTMLString(pictureAtFullWidth(content.picture), ui::Bundle::main().bundlePath());
        return;
    }
    ArticlePage::load(*page, content.page);
}

void BaoMingDetailController::finish() {
    endEditing(true);
    dismissViewController(true);
}
