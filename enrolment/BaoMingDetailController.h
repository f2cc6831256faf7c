#pragma once
// One enrolment guide: the topic's heading over its article page, or for the licence classes the
// picture "zhunjiachexing.png".
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class Label;
class LayoutConstraint;
class WebView;
}  // namespace ui

class BaoMingDetailController : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "BaoMingDetailController"; }

    // Outlets of the scene "applicationNotes".
    std::weak_ptr<ui::Label> baomingLable;
    std::weak_ptr<ui::WebView> webViewContent;
    std::weak_ptr<ui::LayoutConstraint> bmdetailContrainstH;

    // The topic's row index in decimal ("0" to "6"), set by the list.
    const QString& ID() const { return m_ID; }
    void setID(const QString& ID) { m_ID = ID; }

    // What a topic shows: its heading (null: the scene's text stays) and either the page's path in
    // the "assets" bundle or the name of the application's picture.
    struct Content {
        QString heading;
        QString page;
        QString picture;
    };
    static Content contentFor(const QString& ID);

    void viewDidLoad() override;
    void constrainstsView();
    void loadWebView();
    // A page that holds only the application's picture `picture`, as wide as the view.
    static QString pictureAtFullWidth(const QString& picture);

    // The back control.
    void finish();

private:
    QString m_ID;
};
