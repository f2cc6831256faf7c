/*
 * Shows the student's ratings of their coach and lets them tick ratings to cancel or open the
 * rating form. Loading the view sets the table up with the screen as its delegate and data source,
 * fills the coach header from the handed-over model and asks for the ratings; the reply replaces
 * the list and reloads the table. A tap toggles an entry's click type between "-1" (unticked) and
 * "0", getClickIds collects the ticked IDs, and canclePingJia sends them and reloads the list
 * after a successful cancel.
 */
#include "booking/StuPingJiaViewController.h"

#include "booking/NibCell.h"
#include "booking/ScreenPresence.h"
#include "booking/StuPjCellModelTableViewCell.h"
#include "booking/StuPjViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/KM2Model.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RatingEntry.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/StuPingJiaModel.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The click type of an entry that is not ticked; any other value counts as ticked, both for the
// tick image and for getClickIds.
const QString unticked = QStringLiteral("-1");

QString tickImage(const QString& clickType) {
    return clickType == unticked ? QStringLiteral("exam_submit") : QStringLiteral("exam_submit_on");
}

// "0" hides every star, "1" to "5" show that many from the left; any other value leaves the stars
// as they were.
void showStars(StuPjCellModelTableViewCell& cell, const QString& value1) {
    bool isNumber = false;
    const int count = value1.toInt(&isNumber);
    // The length check also rejects strings that toInt accepts, such as "03"; "3" shows stars 1 to
    // 3 and hides 4 and 5.
    if (!isNumber || count < 0 || count > 5 || value1.size() != 1) return;
    const std::weak_ptr<ui::ImageView> stars[] = {cell.startImg1, cell.startImg2, cell.startImg3, cell.startImg4,
                                                  cell.startImg5};
    for (int i = 0; i < 5; ++i)
        if (auto star = stars[i].lock()) star->setHidden(i >= count);
}

}  // namespace

void StuPingJiaViewController::registerClass() {
    UI_REGISTER_CLASS(StuPingJiaViewController)
    UI_OUTLETS(StuPingJiaViewController, pjTableView, coachName, coachPhone, carNo, cancleHContraist,
               phoneCarNoHContraist, coachPhoneNameHContraist, carNoHContraist)
    UI_ACTIONS(StuPingJiaViewController, canclePingJia, pingJiaClickBtn, returnMain);
}

void StuPingJiaViewController::viewDidLoad() {
    contraistView();
    // Layout constants are set before initView fills the views and starts the load.
    initView();
}

void StuPingJiaViewController::contraistView() {
    if (!DeviceSize::current().isNarrow()) return;
    // Only three of the four constraint outlets change; carNoHContraist keeps the scene's value.
    DeviceSize::setConstants({cancleHContraist}, 130);
    DeviceSize::setConstants({phoneCarNoHContraist}, 1);
    DeviceSize::setConstants({coachPhoneNameHContraist}, 5);
}

void StuPingJiaViewController::initView() {
    auto table = pjTableView.lock();
    auto footer = ui::View::create();
    footer->setBackgroundColor(ui::Color::clear());
    table->setTableFooterView(footer);
    // shared_from_this needs the screen to be owned by a shared_ptr by the time its view loads.
    auto self = std::static_pointer_cast<StuPingJiaViewController>(shared_from_this());
    table->setDelegate(self);
    table->setDataSource(self);
    table->setRowHeight(rowHeight);
    coachName.lock()->setText(m_kmModel->JiaoLianName());
    coachPhone.lock()->setText(m_kmModel->JiaoLianMobile());
    carNo.lock()->setText(m_kmModel->CarNo());
    getPjDate();
}

void StuPingJiaViewController::getPjDate() {
    auto student = TevTools::getUser();
    // When no user is stored, a user built from an empty dictionary still supplies the two fields,
    // so the request is sent anyway.
    if (!student) student = UserModel::newWithDict({});
    ServiceRequest request(RequestIndex::OwnRatingsRequest());
    request.addItem({{QStringLiteral("orgid"), student->OrgID()}, {QStringLiteral("SysRegID"), student->ID()}});
    auto self = std::static_pointer_cast<StuPingJiaViewController>(shared_from_this());
    // The handler holds a shared pointer to the screen, so a reply that comes after dismissal
    // still reaches it.
    request.send(self, [self](const ServiceReply& reply) { self->ratingListHandler(reply); });
}

void StuPingJiaViewController::ratingListHandler(const ServiceReply& reply) {
    // The list is cleared before the success check, so a failed reply leaves an empty table after
    // the reload below.
    m_mSourceData.clear();
    if (RequestIndex::OwnRatingsRequest().succeeded(reply)) {
        for (const QJsonValue& entry : reply.payloadList(QStringLiteral("pingjiaInfo")))
            m_mSourceData.push_back(RatingEntry::read(entry.toObject()));
        if (isOnScreen(*this)) OverlayShortcuts::showSuccess(QStringLiteral("数据加载成功"));
    } else if (isOnScreen(*this)) {
        OverlayShortcuts::showError(QStringLiteral("还没有对您的教练进行评价过.."));
    }
    // The table is reloaded after success and failure alike.
    if (auto table = pjTableView.lock()) table->reloadData();
}

QString StuPingJiaViewController::getClickIds() {
    if (m_mSourceData.empty()) {
        OverlayShortcuts::showError(QStringLiteral("数据出现异常"));
        return QStringLiteral("");
    }
    QString ids = QStringLiteral("");
    for (const auto& rating : m_mSourceData)
        if (rating->clickType() != unticked) ids = rating->ID() + QLatin1Char(',') + ids;
    // With nothing ticked the empty string is returned before chop runs.
    if (ids.isEmpty()) return ids;
    ids.chop(1);
    return ids;
}

void StuPingJiaViewController::canclePingJia() {
    const QString ids = getClickIds();
    // On an empty list getClickIds has already shown "数据出现异常", and this notice follows it.
    if (ids.isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("至少选择一项!"));
        return;
    }
    ServiceRequest request(RequestIndex::RatingCancelRequest());
    request.addItem({{QStringLiteral("ids"), ids}});
    auto self = std::static_pointer_cast<StuPingJiaViewController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->ratingCancelHandler(reply); });
}

void StuPingJiaViewController::ratingCancelHandler(const ServiceReply& reply) {
    if (!RequestIndex::RatingCancelRequest().succeeded(reply)) {
        if (isOnScreen(*this)) OverlayShortcuts::showError(QStringLiteral("取消失败!"));
        return;
    }
    if (isOnScreen(*this)) OverlayShortcuts::showSuccess(QStringLiteral("取消成功!"));
    // A successful cancel loads the whole list again from the service instead of removing rows
    // locally.
    getPjDate();
}

void StuPingJiaViewController::pingJiaClickBtn() {
    auto form = ScenePresenter::instantiate<StuPjViewController>(*this, QStringLiteral("StuPingJiaWrite"));
    form->setKmModel(m_kmModel);
    presentViewController(form, true);
}

void StuPingJiaViewController::returnMain() {
    // Editing ends before the dismissal, so no field keeps the keyboard up while the screen
    // leaves.
    endEditing(true);
    dismissViewController(true);
}

int StuPingJiaViewController::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(m_mSourceData.size());
}

std::shared_ptr<ui::TableViewCell> StuPingJiaViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
    auto cell = reusableCell<StuPjCellModelTableViewCell>(table, QStringLiteral("stuPingJiaCell"),
                                                          QStringLiteral("StuPingJiaCellView"));
    // at() throws for a row outside the list instead of reading past its end.
    const auto& rating = m_mSourceData.at(static_cast<size_t>(indexPath.row));
    cell->isEatLable.lock()->setText(rating->value2());
    cell->pjContentLable.lock()->setText(rating->Remark());
    cell->pjDate.lock()->setText(rating->PingjiaDT());
    // On narrow phones the four row constraints are set to 20 each time a cell is filled, reused
    // cells included.
    if (DeviceSize::current().isNarrow())
        DeviceSize::setConstants(
            {cell->isEatHContraist, cell->serviceHContraist, cell->pjHContraist, cell->dateHContraist}, 20);
    showStars(*cell, rating->value1());
    cell->isClickBtn.lock()->setBackgroundImage(ui::Image::named(tickImage(rating->clickType())));
    return cell;
}

void StuPingJiaViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= m_mSourceData.size()) return;
    const auto& rating = m_mSourceData[static_cast<size_t>(indexPath.row)];
    // Ticking sets "0" and unticking sets "-1"; a value other than "-1" from the service already
    // counts as ticked, so its first tap unticks it.
    rating->setClickType(rating->clickType() == unticked ? QStringLiteral("0") : unticked);
    // Only a cell the table currently holds is updated in place; any other row takes its image
    // from cellForRowAtIndexPath when it is shown.
    if (auto cell = std::dynamic_pointer_cast<StuPjCellModelTableViewCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->isClickBtn.lock()->setBackgroundImage(ui::Image::named(tickImage(rating->clickType())));
}
