/*
 * Shows one tip or must-read article: the title given by the list and a page from a fixed table
 * chosen by list kind, booking subject and row. pagePath looks the page up. viewDidLoad first
 * adjusts the title constraint for narrow devices, then sets the title and loads the page into the
 * web view.
 */
#include "enrolment/ksmjDetailViewController.h"

#include "enrolment/ArticlePage.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/WebView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/TevTools.h"

#include <array>
#include <vector>

namespace {

// Pages under "/article/detail/" by row, for each list kind and booking subject.
struct PageList {
    const char* clickType;
    const char* subject;
    std::vector<const char*> pages;
};

// Built once on first use. Each entry pairs a click type and a subject with its pages in row
// order.
const std::array<PageList, 4>& pageLists() {
    static const std::array<PageList, 4> lists{{
        {"1",
         "2",
         {"kefukongju.html", "kaochangjingyan.html", "lukaomijue.html", "yekaoxuzhi.html", "pingpanbiaozhun.html"}},
        {"1",
         "3",
         {"1616.html", "1615.html", "1614.html", "1613.html", "1612.html", "1611.html", "1610.html", "169.html",
          "168.html", "167.html", "166.html", "165.html", "164.html", "163.html", "162.html", "161.html"}},
        {"2", "2", {"kaoqianzhunbei.html", "hegebiaozhun.html"}},
        {"2", "3", {"pingpanbiaozhun.html", "yekaoxuzhi.html", "kaochangjingyan.html"}},
    }};
    return lists;
}

}  // namespace

void ksmjDetailViewController::registerClass() {
    UI_REGISTER_CLASS(ksmjDetailViewController)
    UI_OUTLETS(ksmjDetailViewController, titleLable, webView, ttitleHContraist)
        .action(QStringLiteral("return"), &ksmjDetailViewController::return_);
}

QString ksmjDetailViewController::pagePath(const QString& clickType, const QString& bookingSubject,
                                           const QString& row) {
    bool isNumber = false;
    const int index = row.toInt(&isNumber);
    // A row that is not a whole number gives no page.
    if (!isNumber) return {};
    for (const PageList& list : pageLists()) {
        if (clickType != QLatin1String(list.clickType) || bookingSubject != QLatin1String(list.subject)) continue;
        // Only the first entry matching both keys is searched, and a row outside it gives no page.
        // For example, "1", "3", "8" gives "/article/detail/168.html".
        if (index < 0 || index >= static_cast<int>(list.pages.size())) return {};
        return QStringLiteral("/article/detail/") + QLatin1String(list.pages[static_cast<size_t>(index)]);
    }
    // A click type and subject pair missing from the table gives no page.
    return {};
}

void ksmjDetailViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The constraint is set before the content is shown.
    contraistView();
    showContent();
}

void ksmjDetailViewController::contraistView() {
    // Only narrow devices change the title's height constraint, setting it to 50.
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({ttitleHContraist}, 50);
}

void ksmjDetailViewController::showContent() {
    titleLable.lock()->setText(m_titleStr);
    // The subject comes from TevTools::getKm() at the time the screen loads, not from the list.
    m_url = pagePath(m_clickType, TevTools::getKm(), m_titleCoum);
    // Without a page, or when it cannot be read, the web view stays empty.
    ArticlePage::load(*webView.lock(), m_url);
}

void ksmjDetailViewController::return_() {
    endEditing(true);
    dismissViewController(true);
}
