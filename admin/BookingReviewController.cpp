#include "admin/BookingReviewController.h"

#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SlideScreens.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/YuCheRecordModel.h"

#include <algorithm>

namespace {

const QString kUnticked = QStringLiteral("-1");
const QString kTicked = QStringLiteral("0");
const ui::Color kActiveTab = ui::Color::rgb(61, 162, 30);
const ui::Color kOtherTab = ui::Color::rgb(224, 224, 224);

// The approval filter each tab asks the service for: none yet, approved, rejected.
const char* const kFilters[] = {"", "1", "0"};

bool isSettled(const YuCheRecordModel& record) { return record.ifjs() == QLatin1String("1"); }

}  // namespace

std::shared_ptr<BookingReviewController> BookingReviewController::self() {
    return std::static_pointer_cast<BookingReviewController>(shared_from_this());
}

void BookingReviewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    contraistView();
    initView();

    m_jiaXiaoModel = TevTools::getCoach();
    reviewTab(Pending).tabButton->setBackgroundColor(kActiveTab);
    m_clickType = QStringLiteral("0");
    loadTab(Pending);
}

void BookingReviewController::contraistView() {
    if (!DeviceSize::current().isNarrow()) return;
    for (const auto& [constraint, value] : narrowConstants())
        if (constraint) constraint->setConstant(value);
}

void BookingReviewController::initView() {
    auto me = self();
    SlideScreens::spreadAcrossScreen(
        {reviewTab(Pending).tabButton, reviewTab(Approved).tabButton, reviewTab(Rejected).tabButton});
    for (Tab tab : {Pending, Approved, Rejected}) {
        const ReviewTab views = reviewTab(tab);
        views.table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
        views.table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
        views.table->setRowHeight(rowHeight);
        views.table->registerNib(ShenHeYuCheViewModelTableViewCell::nibName,
                                 ShenHeYuCheViewModelTableViewCell::reuseId);
        views.panel->setHidden(tab != Pending);
        views.selectAllButton->setImage(ui::Image::named(QStringLiteral("select_up")));
        m_selectStatus[tab] = kUnticked;
    }
}

void BookingReviewController::showTab(Tab tab) {
    if (m_clickType == QString::number(tab)) return;
    m_clickType = QString::number(tab);
    for (Tab other : {Pending, Approved, Rejected}) {
        const ReviewTab views = reviewTab(other);
        views.panel->setHidden(other != tab);
        views.tabButton->setBackgroundColor(other == tab ? kActiveTab : kOtherTab);
    }
    loadTab(tab);
}

void BookingReviewController::initBtnBg(Tab tab, const QString& status) {
    m_selectStatus[tab] = status;
    const ReviewTab views = reviewTab(tab);
    const bool all = status == kTicked;
    views.selectAllButton->setImage(
        ui::Image::named(all ? QStringLiteral("select_down") : QStringLiteral("select_up")));
    views.selectAllLabel->setText(all ? QStringLiteral("反选") : QStringLiteral("全选"));
}

void BookingReviewController::setSelectAll(Tab tab, bool allTicked) { initBtnBg(tab, allTicked ? kTicked : kUnticked); }

void BookingReviewController::loadTab(Tab tab) {
    initBtnBg(tab, kUnticked);

    ServiceRequest request(RequestIndex::CoachDayBookingsRequest(RequestIndex::CoachDayFor::Coach));
    request.addItem({{QStringLiteral("orgid"), m_jiaXiaoModel->OrgID()},
                     {QStringLiteral("jiaoLianId"), m_jiaXiaoModel->JiaoLianID()},
                     {QStringLiteral("iftongyi"), QString::fromLatin1(kFilters[tab])},
                     {QStringLiteral("searchesdt"), QStringLiteral("%1  00:00:01").arg(m_currentTime)},
                     {QStringLiteral("Searcheedt"), QStringLiteral("%1  23:59:59 ").arg(m_currentTime)},
                     {QStringLiteral("YuyueName"), QStringLiteral("")},
                     {QStringLiteral("type"), twin().bookingType}});
    // The pending tab loads quietly.
    if (tab == Pending) request.setProgressText({});
    auto me = self();
    request.send(me, [me, tab](const ServiceReply& reply) { me->listHandler(tab, reply); });
}

void BookingReviewController::listHandler(Tab tab, const ServiceReply& reply) {
    // The list stands for the tab shown: a load that the coach has left behind (the pending load
    // shows no overlay, so the coach can switch on) is not applied.
    if (m_clickType != QString::number(tab)) return;
    m_mDateSource.clear();
    if (RequestIndex::CoachDayBookingsRequest(RequestIndex::CoachDayFor::Coach).succeeded(reply)) {
        for (const auto& entry : reply.payloadList(QStringLiteral("yuyueInfo")))
            m_mDateSource.push_back(YuCheRecordModel::initYueCheModel(entry.toObject()));
        OverlayShortcuts::showSuccess(QStringLiteral("获取数据成功"));
    }
    reviewTab(tab).table->reloadData();
}

int BookingReviewController::tabOf(const ui::TableView& table) const {
    for (Tab tab : {Pending, Approved, Rejected})
        if (reviewTab(tab).table.get() == &table) return tab;
    return -1;
}

int BookingReviewController::numberOfRowsInSection(ui::TableView&, int) { return int(m_mDateSource.size()); }

std::shared_ptr<ui::TableViewCell> BookingReviewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(ShenHeYuCheViewModelTableViewCell::reuseId);
    // A row of an earlier load that the list no longer holds is drawn empty.
    if (indexPath.row < 0 || indexPath.row >= int(m_mDateSource.size())) return ui::TableViewCell::create();
    if (auto row = std::dynamic_pointer_cast<ShenHeYuCheViewModelTableViewCell>(cell))
        row->fill(*m_mDateSource[indexPath.row], true);
    return cell;
}

void BookingReviewController::didHighlightRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= int(m_mDateSource.size())) return;
    const int tab = tabOf(table);
    if (tab < 0) return;
    auto& record = *m_mDateSource[indexPath.row];
    auto cell = std::dynamic_pointer_cast<ShenHeYuCheViewModelTableViewCell>(table.cellForRowAtIndexPath(indexPath));
    if (record.isChecked() == kUnticked) {
        record.setIsChecked(kTicked);
        if (cell) cell->showTick(true);
    } else if (record.isChecked() == kTicked) {
        if (cell) cell->showTick(false);
        record.setIsChecked(kUnticked);
    }
    selectAllFollowsTicks(Tab(tab));
}

void BookingReviewController::didDeselectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (!twin().answersDeselection) return;
    if (indexPath.row < 0 || indexPath.row >= int(m_mDateSource.size())) return;
    const int tab = tabOf(table);
    if (tab < 0) return;
    // The rows the coach ticked decide, not the table's own selection: the tables select one row
    // at a time, so every touch of a new row deselects the last one, and counting selected rows
    // would turn "反选" back into "全选" right after the last row was ticked.
    selectAllFollowsTicks(Tab(tab));
}

void BookingReviewController::selectAllFollowsTicks(Tab tab) {
    const auto ticked = std::count_if(m_mDateSource.begin(), m_mDateSource.end(),
                                      [](const auto& entry) { return entry->isChecked() == kTicked; });
    setSelectAll(tab, size_t(ticked) == m_mDateSource.size());
}

void BookingReviewController::selectAllOn(Tab tab) {
    const QString state = m_selectStatus[tab];
    if (state == kUnticked) {
        initBtnBg(tab, kTicked);
        selectAll(*reviewTab(tab).table, QStringLiteral("ok"));
    } else if (state == kTicked) {
        initBtnBg(tab, kUnticked);
        selectAll(*reviewTab(tab).table, QStringLiteral("no"));
    }
}

void BookingReviewController::selectAll(ui::TableView& table, const QString& setType) {
    const QString flag = setType == QLatin1String("ok") ? kTicked : kUnticked;
    for (const auto& record : m_mDateSource) record->setIsChecked(flag);
    table.reloadData();
}

std::vector<std::shared_ptr<YuCheRecordModel>> BookingReviewController::selectedNewestFirst() const {
    std::vector<std::shared_ptr<YuCheRecordModel>> selected;
    for (auto it = m_mDateSource.rbegin(); it != m_mDateSource.rend(); ++it)
        if (!isSettled(**it) && (*it)->isChecked() != kUnticked) selected.push_back(*it);
    return selected;
}

std::vector<std::vector<std::pair<QString, QString>>> BookingReviewController::getJSonStr() const {
    std::vector<std::vector<std::pair<QString, QString>>> items;
    for (const auto& record : selectedNewestFirst())
        items.push_back({{QStringLiteral("id"), record->ID()},
                         {QStringLiteral("edt"), record->EDT()},
                         {QStringLiteral("type"), twin().bookingType},
                         {QStringLiteral("orgID"), record->OrgID()},
                         {QStringLiteral("sdt"), record->SDT()},
                         {QStringLiteral("iftongyi"), QStringLiteral("1")},
                         {QStringLiteral("jiaoLianID"), record->JiaoLianID()}});
    return items;
}

std::vector<std::pair<QString, QString>> BookingReviewController::getJsonStr1() const {
    QStringList ids;
    for (const auto& record : selectedNewestFirst()) ids << record->ID();
    if (ids.isEmpty()) return {};
    return {{QStringLiteral("type"), twin().bookingType},
            {QStringLiteral("iftongyi"), QStringLiteral("0")},
            {QStringLiteral("ids"), ids.join(QLatin1Char(','))},
            {QStringLiteral("jiaolianID"), TevTools::getCoach()->JiaoLianID()}};
}

void BookingReviewController::approve(Tab tab) {
    const auto items = getJSonStr();
    if (items.empty()) {
        OverlayShortcuts::showError(QStringLiteral("至少选择一条进行处理"));
        return;
    }
    sendDecision(RequestIndex::BookingApproveRequest(), items, tab);
}

void BookingReviewController::reject(Tab tab) {
    const auto item = getJsonStr1();
    if (item.empty()) {
        OverlayShortcuts::showError(QStringLiteral("至少选择一条进行处理"));
        return;
    }
    sendDecision(RequestIndex::BookingRejectRequest(), {item}, tab);
}

void BookingReviewController::sendDecision(const RequestKind& kind, const std::vector<ServiceItem>& items, Tab tab) {
    ServiceRequest request(kind);
    for (const auto& item : items) request.addItem(item);
    auto me = self();
    request.send(me, [me, tab, kind](const ServiceReply& reply) {
        me->m_mDateSource.clear();
        if (kind.succeeded(reply))
            OverlayShortcuts::showSuccess(QStringLiteral("审核成功"));
        else
            OverlayShortcuts::showError(QStringLiteral("审核失败可能已经结算"));
        me->loadTab(tab);
    });
}

void BookingReviewController::toLeft() { SlideScreens::openCoachMenu(); }

void BookingReviewController::finish() { SlideScreens::presentHub(*this); }
