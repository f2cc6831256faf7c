#include "admin/BookingReviewController.h"

#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SignOutForgetting.h"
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

// The action buttons of a tab's panel: the buttons of its bars other than the select-all's, left
// to right as the layout places them.
std::vector<std::shared_ptr<ui::View>> actionButtons(const ReviewTab& views) {
    std::vector<std::shared_ptr<ui::View>> buttons;
    for (const auto& bar : views.panel->subviews()) {
        if (views.selectAllButton && views.selectAllButton->superview() == bar) continue;
        for (const auto& view : bar->subviews())
            if (std::dynamic_pointer_cast<ui::Button>(view)) buttons.push_back(view);
    }
    return buttons;
}

// Moves a row of buttons, each placed after the one before it, so that the row is centred in a
// bar of the given width: the first button's leading constraint takes the margin left over.
void centreInBar(const std::vector<std::shared_ptr<ui::View>>& buttons, double barWidth) {
    if (buttons.empty()) return;
    using Attribute = ui::LayoutConstraint::Attribute;
    double rowWidth = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto width = ui::LayoutConstraint::on(*buttons[i], Attribute::Width);
        rowWidth += width ? width->constant() : buttons[i]->frame().width();
        if (i == 0) continue;
        const auto spacing = ui::LayoutConstraint::on(*buttons[i], Attribute::HorizontalSpacing);
        rowWidth += spacing ? spacing->constant() : 0;
    }
    if (const auto leading = ui::LayoutConstraint::on(*buttons.front(), Attribute::Leading))
        leading->setConstant((barWidth - rowWidth) / 2);
}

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
    forgetRowsOnSignOut(*this, &BookingReviewController::forgetRows);
    loadTab(Pending);
}

void BookingReviewController::forgetRows() {
    for (Tab tab : {Pending, Approved, Rejected}) {
        m_mDateSource[tab].clear();
        reviewTab(tab).table->reloadData();
        selectAllFollowsTicks(tab);
    }
}

void BookingReviewController::contraistView() {
    if (DeviceSize::current().isNarrow())
        for (const auto& [constraint, value] : narrowConstants())
            if (constraint) constraint->setConstant(value);
    // The action buttons sit under the middle of the list on every phone: the layout's leading
    // margins, and the narrow phones' own, put them up to twenty points to its left.
    for (Tab tab : {Pending, Approved, Rejected})
        centreInBar(actionButtons(reviewTab(tab)), TevTools::getScreenWidth());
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
    // The select-all speaks for the rows the tab shows while its load is out: the list of its last
    // load (emptied after a decision), whose ticks the coach may still act on.
    selectAllFollowsTicks(tab);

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
    // A load that the coach has left behind (the pending load shows no overlay, so the coach can
    // switch on) is not applied: the tab's rows keep standing for its last list until the coach
    // comes back, which loads it again.
    if (shownTab() != tab) return;
    Records& list = m_mDateSource[tab];
    list.clear();
    if (RequestIndex::CoachDayBookingsRequest(RequestIndex::CoachDayFor::Coach).succeeded(reply)) {
        for (const auto& entry : reply.payloadList(QStringLiteral("yuyueInfo")))
            list.push_back(YuCheRecordModel::initYueCheModel(entry.toObject()));
        OverlayShortcuts::showSuccess(QStringLiteral("获取数据成功"));
    }
    reviewTab(tab).table->reloadData();
    // A touch or a select-all while the load was out changed ticks the new list does not have.
    selectAllFollowsTicks(tab);
}

int BookingReviewController::tabOf(const ui::TableView& table) const {
    for (Tab tab : {Pending, Approved, Rejected})
        if (reviewTab(tab).table.get() == &table) return tab;
    return -1;
}

int BookingReviewController::numberOfRowsInSection(ui::TableView& table, int) {
    const int tab = tabOf(table);
    return tab < 0 ? 0 : int(m_mDateSource[tab].size());
}

std::shared_ptr<YuCheRecordModel> BookingReviewController::recordAt(const ui::TableView& table, int row) const {
    const int tab = tabOf(table);
    if (tab < 0 || row < 0 || row >= int(m_mDateSource[tab].size())) return nullptr;
    return m_mDateSource[tab][row];
}

std::shared_ptr<ui::TableViewCell> BookingReviewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(ShenHeYuCheViewModelTableViewCell::reuseId);
    // The table is reloaded whenever its list changes; a row the list does not hold is drawn empty.
    const auto record = recordAt(table, indexPath.row);
    if (!record) return ui::TableViewCell::create();
    if (auto row = std::dynamic_pointer_cast<ShenHeYuCheViewModelTableViewCell>(cell)) row->fill(*record, true);
    return cell;
}

void BookingReviewController::didHighlightRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto entry = recordAt(table, indexPath.row);
    if (!entry) return;
    auto& record = *entry;
    auto cell = std::dynamic_pointer_cast<ShenHeYuCheViewModelTableViewCell>(table.cellForRowAtIndexPath(indexPath));
    if (record.isChecked() == kUnticked) {
        record.setIsChecked(kTicked);
        if (cell) cell->showTick(true);
    } else if (record.isChecked() == kTicked) {
        if (cell) cell->showTick(false);
        record.setIsChecked(kUnticked);
    }
    selectAllFollowsTicks(Tab(tabOf(table)));
}

void BookingReviewController::didDeselectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (!twin().answersDeselection) return;
    if (!recordAt(table, indexPath.row)) return;
    // The rows the coach ticked decide, not the table's own selection: the tables select one row
    // at a time, so every touch of a new row deselects the last one, and counting selected rows
    // would turn "反选" back into "全选" right after the last row was ticked.
    selectAllFollowsTicks(Tab(tabOf(table)));
}

void BookingReviewController::selectAllFollowsTicks(Tab tab) {
    const Records& list = m_mDateSource[tab];
    const bool allTicked = !list.empty() && std::all_of(list.begin(), list.end(), [](const auto& entry) {
        return entry->isChecked() == kTicked;
    });
    setSelectAll(tab, allTicked);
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
    const int tab = tabOf(table);
    if (tab < 0) return;
    for (const auto& record : m_mDateSource[tab]) record->setIsChecked(flag);
    table.reloadData();
}

BookingReviewController::Records BookingReviewController::selectedNewestFirst(Tab tab) const {
    Records selected;
    const Records& list = m_mDateSource[tab];
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!isSettled(**it) && (*it)->isChecked() != kUnticked) selected.push_back(*it);
    return selected;
}

std::vector<std::vector<std::pair<QString, QString>>> BookingReviewController::getJSonStr(Tab tab) const {
    std::vector<std::vector<std::pair<QString, QString>>> items;
    for (const auto& record : selectedNewestFirst(tab))
        items.push_back({{QStringLiteral("id"), record->ID()},
                         {QStringLiteral("edt"), record->EDT()},
                         {QStringLiteral("type"), twin().bookingType},
                         {QStringLiteral("orgID"), record->OrgID()},
                         {QStringLiteral("sdt"), record->SDT()},
                         {QStringLiteral("iftongyi"), QStringLiteral("1")},
                         {QStringLiteral("jiaoLianID"), record->JiaoLianID()}});
    return items;
}

std::vector<std::pair<QString, QString>> BookingReviewController::getJsonStr1(Tab tab) const {
    QStringList ids;
    for (const auto& record : selectedNewestFirst(tab)) ids << record->ID();
    if (ids.isEmpty()) return {};
    return {{QStringLiteral("type"), twin().bookingType},
            {QStringLiteral("iftongyi"), QStringLiteral("0")},
            {QStringLiteral("ids"), ids.join(QLatin1Char(','))},
            {QStringLiteral("jiaolianID"), TevTools::getCoach()->JiaoLianID()}};
}

void BookingReviewController::approve(Tab tab) {
    const auto items = getJSonStr(tab);
    if (items.empty()) {
        OverlayShortcuts::showError(QStringLiteral("至少选择一条进行处理"));
        return;
    }
    sendDecision(RequestIndex::BookingApproveRequest(), items, tab);
}

void BookingReviewController::reject(Tab tab) {
    const auto item = getJsonStr1(tab);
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
        // The decided rows leave the table with the list, not when the reload arrives: until then
        // the tab shows, ticks and acts on nothing.
        me->m_mDateSource[tab].clear();
        me->reviewTab(tab).table->reloadData();
        if (kind.succeeded(reply))
            OverlayShortcuts::showSuccess(QStringLiteral("审核成功"));
        else
            OverlayShortcuts::showError(reply.msgOr(QStringLiteral("审核失败可能已经结算")));
        me->loadTab(tab);
    });
}

void BookingReviewController::toLeft() { SlideScreens::openCoachMenu(); }

void BookingReviewController::finish() { SlideScreens::presentHub(*this); }
