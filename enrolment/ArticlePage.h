#pragma once
// An article page of the "assets" bundle: its path (e.g. "/article/detail/168.html") appended to
// the bundle's folder, shown as "text/html" in "UTF-8" with the bundle's folder as base address,
// so that the page's relative references resolve inside the bundle. The exam tips and the
// enrolment guides both show their pages this way.
#include <QString>

namespace ui {
class WebView;
}

class ArticlePage {
public:
    ArticlePage() = delete;

    // The folder of the "assets" bundle; null when the application has none.
    static QString bundleFolder();
    // Loads the page into the web view. An empty path, a missing bundle or a file that cannot be
    // read loads nothing and leaves the web view as it is; the result says whether a page loaded.
    static bool load(ui::WebView& webView, const QString& path);
};
