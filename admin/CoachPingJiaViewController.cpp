/*
 * Lists the ratings a coach received on the day held in m_currentTime. viewDidLoad wires the
 * single table to this controller, drops the rows on sign-out and sends the ratings request. The
 * reply handler replaces the list and reloads the table, which draws and sizes its rows from that
 * list. The two actions hand control to SlideScreens.
 */
#include "admin/CoachPingJiaViewController.h"

#include "admin/CoachDayRatings.h"
#include "admin/PingjiaCellModel.h"
#include "admin/SignOutForgetting.h"
#include "admin/SlideScreens.h"
#include "platform/ClassRegistry.h"
#include "platform/TableView.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/StuPingJiaModel.h"
#include "shell/core/TevTools.h"

void CoachPingJiaViewController::registerClass() {
    UI_REGISTER_CLASS(CoachPingJiaViewController)
    UI_OUTLETS(CoachPingJiaViewController, lookPjTableview)
    UI_ACTIONS(CoachPingJiaViewController, pullLeft)
        .action(QStringLiteral("return"), &CoachPingJiaViewController::returnHome);
}

void CoachPingJiaViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    initView();
    forgetRowsOnSignOut(*this, &CoachPingJiaViewController::forgetRows);
    getCoachPj();
}

void CoachPingJiaViewController::forgetRows() {
    m_mDateSource.clear();
    lookPjTableview.lock()->reloadData();
}

void CoachPingJiaViewController::initView() {
    auto table = lookPjTableview.lock();
    auto self = std::static_pointer_cast<CoachPingJiaViewController>(shared_from_this());
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table->setRowHeight(rowHeight);
    table->setTableFooterView(ui::View::create());
    table->registerNib(PingjiaCellModel::nibName, PingjiaCellModel::reuseId);
}

void CoachPingJiaViewController::getCoachPj() {
    auto coach = TevTools::getCoach();
    // The bounds run from 00:00:01 to 23:59:59 of m_currentTime, so the whole day's ratings are
    // asked for.
    ServiceRequest request = CoachDayRatings::request(RequestIndex::CoachDayFor::Coach, coach->OrgID(),
                                                      coach->JiaoLianID(), m_currentTime, QStringLiteral("00:00:01"));
    auto self = std::static_pointer_cast<CoachPingJiaViewController>(shared_from_this());
    // The lambda holds a shared pointer, which keeps the controller alive for as long as the
    // request keeps the callback.
    request.send(self, [self](const ServiceReply& reply) { self->ratingsHandler(reply); });
}

void CoachPingJiaViewController::ratingsHandler(const ServiceReply& reply) {
    // Clearing first means a failed reply leaves an empty table, not the rows of an earlier load.
    m_mDateSource.clear();
    if (RequestIndex::CoachDayRatingsRequest(RequestIndex::CoachDayFor::Coach).succeeded(reply)) {
        m_mDateSource = CoachDayRatings::ratings(reply);
        OverlayShortcuts::showSuccess(QStringLiteral("获取评价记录成功"));
    } else {
        OverlayShortcuts::showError(QStringLiteral("暂无评价信息!"));
    }
    lookPjTableview.lock()->reloadData();
}

int CoachPingJiaViewController::numberOfRowsInSection(ui::TableView&, int) { return int(m_mDateSource.size()); }

std::shared_ptr<ui::TableViewCell> CoachPingJiaViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<PingjiaCellModel>(table.dequeueReusableCellWithIdentifier(PingjiaCellModel::reuseId));
    // at() throws for a row the list does not hold, whereas heightForRowAtIndexPath falls back to
    // rowHeight for such a row.
    cell->fill(*m_mDateSource.at(indexPath.row));
    return cell;
}

double CoachPingJiaViewController::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Rows outside the list get the fixed rowHeight. The rest are sized by PingjiaCellModel from
    // the rating and the table's width, with rowHeight passed along.
    if (indexPath.row < 0 || indexPath.row >= int(m_mDateSource.size())) return rowHeight;
    return PingjiaCellModel::heightFor(*m_mDateSource[indexPath.row], table.bounds().width(), rowHeight);
}

void CoachPingJiaViewController::pullLeft() { SlideScreens::openCoachMenu(); }

// Bound to the storyboard action "return", which cannot be a method name because return is a C++
// keyword.
void CoachPingJiaViewController::returnHome() { SlideScreens::presentHub(*this); }
