#pragma once
// One exam tip or must-read note: the tapped title over its article page from the "assets"
// bundle, chosen by list kind, booking subject and row.
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class Label;
class LayoutConstraint;
class WebView;
}  // namespace ui

class ksmjDetailViewController : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "ksmjDetailViewController"; }

    // Outlets of the scene "ksmjDetailId".
    std::weak_ptr<ui::Label> titleLable;
    std::weak_ptr<ui::WebView> webView;
    std::weak_ptr<ui::LayoutConstraint> ttitleHContraist;

    // Handed over by the list before it presents the screen.
    void setClickType(const QString& clickType) { m_clickType = clickType; }
    void setTitleStr(const QString& titleStr) { m_titleStr = titleStr; }
    // The row index in decimal ("0", "1", ...).
    void setTitleCoum(const QString& titleCoum) { m_titleCoum = titleCoum; }
    const QString& clickType() const { return m_clickType; }
    const QString& titleStr() const { return m_titleStr; }
    const QString& titleCoum() const { return m_titleCoum; }
    // The page's path in the "assets" bundle, e.g. "/article/detail/168.html"; empty without one.
    const QString& url() const { return m_url; }

    // The page of a list kind, booking subject and row index; empty when the table has none.
    static QString pagePath(const QString& clickType, const QString& bookingSubject, const QString& row);

    void viewDidLoad() override;
    void contraistView();
    void showContent();

    // The back control.
    void return_();

private:
    QString m_clickType;
    QString m_titleStr;
    QString m_titleCoum;
    QString m_url;
};
