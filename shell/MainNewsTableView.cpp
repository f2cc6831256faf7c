/*
 * Runs the hub's news table. Creation makes the table its own delegate and sends the news-list
 * request; the parsed reply becomes rows that are handed to a single data source and shown. A tap
 * on a news row presents that item's detail scene over the hub. The hub is held weakly and must be
 * set before any tap can open a detail page.
 */
#include "shell/MainNewsTableView.h"

#include "platform/ViewController.h"
#include "shell/MainNewsTBCell.h"
#include "shell/MainNewsTableViewDS.h"
#include "shell/NewsDetailController.h"
#include "shell/core/NewsModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"

#include <QJsonArray>
#include <QJsonObject>

std::shared_ptr<MainNewsTableView> MainNewsTableView::create(const ui::Rect& frame) {
    auto table = std::make_shared<MainNewsTableView>(frame);
    // init runs only after make_shared, because shared_from_this needs a shared pointer that
    // already owns the table.
    table->init();
    return table;
}

MainNewsTableView::MainNewsTableView(const ui::Rect& frame) : TableView(frame) {}

void MainNewsTableView::init() {
    // The delegate setter takes a shared pointer, so the table passes one to itself.
    setDelegate(std::static_pointer_cast<MainNewsTableView>(shared_from_this()));
    setSeparatorStyle(SeparatorStyle::None);
    sendNewsListRequest();
}

void MainNewsTableView::sendNewsListRequest() {
    ServiceRequest request(RequestIndex::NewsListRequest());
    // The list request carries a single empty item.
    request.addItem({});
    auto self = std::static_pointer_cast<MainNewsTableView>(shared_from_this());
    // The callback captures the shared pointer, which keeps the table alive until the reply has
    // been handled.
    request.send(self, [self](const ServiceReply& reply) { self->takeNewsReply(reply); });
}

void MainNewsTableView::takeNewsReply(const ServiceReply& reply) {
    // The code is not tested: only a body that is no JSON at all counts as a failure.
    if (!reply.isJson()) {
        OverlayShortcuts::showError(QStringLiteral("没有取到数据!"));
        return;
    }
    // A reply that is JSON but no object has no news list, like one without "NewsTitleInfo".
    const QJsonArray news = reply.payloadList(QStringLiteral("NewsTitleInfo"));
    // Each parsed reply replaces the earlier rows; an empty or missing list leaves only the banner
    // row.
    m_mSourceData.clear();
    for (const QJsonValue& item : news)
        m_mSourceData.push_back(MainNewsData::withNews(*NewsModel::newWithDict(item.toObject())));

    // The data source is made once and then refilled with a copy of the rows on every reply.
    if (!m_mTBDataSource) m_mTBDataSource = std::make_shared<MainNewsTableViewDS>();
    m_mTBDataSource->initData(m_mSourceData);
    setDataSource(m_mTBDataSource);
    OverlayShortcuts::showSuccess(QStringLiteral("数据加载成功"));
    // Reloading after the data source is set makes the table ask for the new row count.
    reloadData();
}

double MainNewsTableView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Row 0 lies under the banner, which covers the top quarter of the screen.
    if (indexPath.row == 0) return 0.25 * TevTools::getScreenHeight();
    // Every news row is 60 points high.
    return 60;
}

void MainNewsTableView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Row 0 is the banner's empty slot and opens nothing.
    if (indexPath.row == 0) return;
    auto cell = std::dynamic_pointer_cast<MainNewsTBCell>(table.cellForRowAtIndexPath(indexPath));
    // Without a news cell at that row, the detail page gets an empty identifier.
    const QString newsId = cell ? cell->getID() : QString();

    auto hub = superViewController();
    // The detail scene comes from the hub's storyboard, so a tap with no hub or no storyboard does
    // nothing.
    if (!hub || !hub->storyboard()) return;
    auto detail = ScenePresenter::instantiate<NewsDetailController>(*hub, QStringLiteral("newsdetail"));
    // The identifier has to be set before presenting, because the detail screen builds its address
    // when its view loads.
    detail->setID(newsId);
    hub->presentViewController(detail, true);
}
