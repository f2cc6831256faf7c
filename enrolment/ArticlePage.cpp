/*
 * Finds the "assets" bundle's folder and loads one of its HTML files into a web view.
 */
#include "enrolment/ArticlePage.h"

#include "platform/Bundle.h"
#include "platform/FileData.h"
#include "platform/WebView.h"

QString ArticlePage::bundleFolder() {
    return ui::Bundle::main().pathForResource(QStringLiteral("assets"), QStringLiteral("bundle"));
}

bool ArticlePage::load(ui::WebView& webView, const QString& path) {
    const QString folder = bundleFolder();
    // A null folder is also empty, so a missing bundle stops here.
    if (path.isEmpty() || folder.isEmpty()) return false;
    // The path is appended as a path component: one separator between folder and page.
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/'))) relative.remove(0, 1);
    // For example, "/article/detail/2.html" is read from the folder followed by
    // "/article/detail/2.html".
    const auto data = ui::dataWithContentsOfFile(folder + QLatin1Char('/') + relative);
    if (!data) return false;
    webView.loadData(*data, QStringLiteral("text/html"), QStringLiteral("UTF-8"), folder);
    return true;
}
