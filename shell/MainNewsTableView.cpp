#include "shell/MainNewsTableView.h"

#include "platform/HttpClient.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/Storyboard.h"
#include "platform/ViewController.h"
#include "shell/MainNewsTBCell.h"
#include "shell/MainNewsTableViewDS.h"
#include "shell/NewsDetailController.h"
#include "shell/NewsModel.h"
#include "shell/OverlayShortcuts.h"
#include "shell/ReplyGuard.h"
#include "shell/ServiceRequest.h"
#include "shell/TevTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString newsListPath = QStringLiteral("/app/newsservice/");
}

std::shared_ptr<MainNewsTableView> MainNewsTableView::create(const ui::Rect& frame) {
    auto table = std::make_shared<MainNewsTableView>(frame);
    table->init();
    return table;
}

MainNewsTableView::MainNewsTableView(const ui::Rect& frame) : TableView(frame) {}

void MainNewsTableView::init() {
    setDelegate(std::static_pointer_cast<MainNewsTableView>(shared_from_this()));
    setSeparatorStyle(SeparatorStyle::None);
    sendNewsListRequest();
}

void MainNewsTableView::sendNewsListRequest() {
    ServiceRequest request(newsListPath, 4);
    request.addItem({});
    auto self = std::static_pointer_cast<MainNewsTableView>(shared_from_this());
    ui::log(QStringLiteral(">>>> POST %1").arg(newsListPath));
    // This kind tells a body that is no JSON at all ("没有取到数据!") from a JSON reply without
    // news, which ServiceReply reads alike; so the table takes the raw reply and applies the busy
    // guard itself.
    ui::HttpClient::shared().send(request.httpRequest(), [self](const ui::HttpResponse& response) {
        if (response.failed()) ui::log(QStringLiteral(">>>> %1 failed: %2").arg(newsListPath, response.error));
        OverlayShortcuts::hideHUD();
        if (std::optional<QString> notice = ReplyGuard::busy().stopNotice(response)) {
            OverlayShortcuts::showError(*notice);
            return;
        }
        self->takeNewsReply(*response.body);
    });
}

void MainNewsTableView::takeNewsReply(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        OverlayShortcuts::showError(QStringLiteral("没有取到数据!"));
        return;
    }
    // A reply that is JSON but no object has no news list, like one without "NewsTitleInfo".
    const QJsonArray news = document.object().value(QLatin1String("NewsTitleInfo")).toArray();
    m_mSourceData.clear();
    for (const QJsonValue& item : news) m_mSourceData.push_back(MainNewsData::withNews(*NewsModel::newWithDict(item.toObject())));

    if (!m_mTBDataSource) m_mTBDataSource = std::make_shared<MainNewsTableViewDS>();
    m_mTBDataSource->initData(m_mSourceData);
    setDataSource(m_mTBDataSource);
    OverlayShortcuts::showSuccess(QStringLiteral("数据加载成功"));
    reloadData();
}

double MainNewsTableView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Row 0 lies under the banner, which covers the top quarter of the screen.
    if (indexPath.row == 0) return 0.25 * TevTools::getScreenHeight();
    return 60;
}

void MainNewsTableView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.row == 0) return;
    auto cell = std::dynamic_pointer_cast<MainNewsTBCell>(table.cellForRowAtIndexPath(indexPath));
    const QString newsId = cell ? cell->getID() : QString();

    auto hub = superViewController();
    if (!hub || !hub->storyboard()) return;
    auto detail = std::dynamic_pointer_cast<NewsDetailController>(
        hub->storyboard()->instantiateViewControllerWithIdentifier(QStringLiteral("newsdetail")));
    if (!detail) throw ui::LoadError("the scene \"newsdetail\" does not make a NewsDetailController");
    detail->setID(newsId);
    hub->presentViewController(detail, true);
}
