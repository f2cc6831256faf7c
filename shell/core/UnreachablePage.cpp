/*
 * Builds a self-contained HTML page carrying the app's busy notice. show loads that page into a
 * web view in place of the page that failed and also raises the same notice as an error overlay.
 */
#include "shell/core/UnreachablePage.h"

#include "platform/WebView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ReplyGuard.h"

QString UnreachablePage::html() {
    // Both %1 markers take the same escaped text, so title and body match and any markup
    // characters in the notice show as plain text.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1</title>"
               "<style>html, body { margin: 0; height: 100%; background: #fff; }"
               " body { display: flex; align-items: center; justify-content: center; box-sizing: border-box;"
               " padding: 0 20px; color: #888; font: 16px sans-serif; text-align: center; }</style></head>"
               "<body><p>%1</p></body></html>")
        .arg(ReplyGuard::busyNotice().toHtmlEscaped());
}

void UnreachablePage::show(ui::WebView& webView) {
    // In place of the page at its address; the page needs nothing beside itself.
    webView.loadHTMLString(html(), webView.requestURL());
    // The overlay is raised after the page is handed to the view, so the reader sees the notice
    // both ways.
    OverlayShortcuts::showError(ReplyGuard::busyNotice());
}
