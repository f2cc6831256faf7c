#pragma once
// The news detail screen: the site's page of one news item in a web view, its body text shown a
// little smaller once it has loaded. Made for each tap on a news row; its back control dismisses it.
#include "platform/ViewController.h"
#include "platform/WebViewDelegate.h"

#include <QString>

#include <memory>

namespace ui {
class ActivityIndicator;
class WebView;
}  // namespace ui

class NewsDetailController : public ui::ViewController, public ui::WebViewDelegate {
public:
    // Enters the class and its outlets and actions for the storyboard.
    static void registerClass();

    const char* className() const override { return "NewsDetailController"; }

    // Outlets of the scene "newsdetail".
    std::weak_ptr<ui::WebView> webView;
    std::weak_ptr<ui::ActivityIndicator> activityIndicator;  // in the scene, never driven

    // The news identifier, appended unchanged to the news-detail address.
    const QString& ID() const { return m_ID; }
    void setID(const QString& newsId) { m_ID = newsId; }

    void viewDidLoad() override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    // The site cannot be reached: the app's own words instead of an empty view.
    void didFailLoadWithError(ui::WebView& webView, const QString& error) override;

    // The back control.
    void finsihView();

private:
    QString m_ID;
};
