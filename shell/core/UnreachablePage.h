#pragma once
// What a web view of the app shows when its page could not be loaded (the service or the exam
// site cannot be reached): the app's busy notice, and in the view a small page of the app's own
// with the same words, so the reader is never left with an empty view or the engine's words.
#include <QString>

namespace ui {
class WebView;
}

class UnreachablePage {
public:
    UnreachablePage() = delete;

    // The small page: the busy text, centred, as wide as the view.
    static QString html();
    // Shows the page in `webView` and the busy notice on the last window.
    static void show(ui::WebView& webView);
};
