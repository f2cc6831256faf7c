/*
 * Shows a school manager one coach's day across four tabs, each with its own container and table,
 * all served by this controller. m_index drives the title colours, the visible container and the
 * request sent: A and B ask for bookings with type "1" or "2", D asks for ratings, and C sends
 * nothing. Every reply replaces the one shared m_mSourceData, a list of variants, and each table
 * counts only the kind of record it shows. The tab changes by a tap, a swipe, or the index stored
 * by the menu button and read back at load.
 */
#include "admin/LookYyRecoredViewController.h"

#include "admin/CoachDayRatings.h"
#include "admin/PingjiaCellModel.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SignOutForgetting.h"
#include "admin/SlideScreens.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/StuPingJiaModel.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"
#include "shell/core/YuCheRecordModel.h"

#include <QJsonObject>

namespace {

// Title colour of the tab in force; kOtherTitle is used for the other three.
const ui::Color kChosenTitle = ui::Color::rgb(76, 163, 64);
const ui::Color kOtherTitle = ui::Color::rgb(221, 221, 221);

// Counts the entries holding a T. Each handler fills the list with one kind only, so the count is
// all or none: after three bookings, countOf<YuCheRecordModel> gives 3 and
// countOf<StuPingJiaModel> gives 0.
template <class T>
int countOf(const std::vector<LookYyRecoredViewController::Record>& list) {
    int count = 0;
    for (const auto& record : list) count += std::holds_alternative<std::shared_ptr<T>>(record);
    return count;
}

}  // namespace

void LookYyRecoredViewController::registerClass() {
    UI_REGISTER_CLASS(LookYyRecoredViewController)
    UI_OUTLETS(LookYyRecoredViewController, generalBtn, freeBtn, peilianBtn, pjBtn, aLable, bLable, cLable, dLable,
               generalView, freeView, peiLianView, pingJView, tableViewA, tableViewB, tableViewC, tableViewD,
               genralYyImg, freeImg, pjImg, generalLable, freeLable, pjLable)
    UI_ACTIONS(LookYyRecoredViewController, clickA, clickB, clickC, clickD, pullLeft, returnMain);
}

void LookYyRecoredViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // One recognizer is added for each direction; handleSwipeFrom reads which one fired.
    for (unsigned direction : {ui::SwipeGestureRecognizer::Right, ui::SwipeGestureRecognizer::Left})
        view()->addGestureRecognizer(ui::SwipeGestureRecognizer::create(
            direction, weakAction(*this, &LookYyRecoredViewController::handleSwipeFrom)));
    // The tables are wired before initView, because initView may send a request whose reply
    // reloads them.
    initTableView();
    forgetRowsOnSignOut(*this, &LookYyRecoredViewController::forgetRows);
    initView();
}

void LookYyRecoredViewController::forgetRows() {
    m_mSourceData.clear();
    // All four tables are reloaded, as each of them reads the shared list.
    for (int tab = TabA; tab <= TabD; ++tab) tableOf(tab)->reloadData();
}

std::shared_ptr<ui::TableView> LookYyRecoredViewController::tableOf(int tab) const {
    // tab indexes this array directly, so it must lie between TabA and TabD; every caller keeps it
    // in that range.
    const std::weak_ptr<ui::TableView>* tables[] = {&tableViewA, &tableViewB, &tableViewC, &tableViewD};
    return tables[tab]->lock();
}

void LookYyRecoredViewController::initTableView() {
    SlideScreens::spreadAcrossScreen({generalBtn.lock(), freeBtn.lock(), peilianBtn.lock(), pjBtn.lock()});
    SlideScreens::spreadAcrossScreen({aLable.lock(), bLable.lock(), cLable.lock(), dLable.lock()});
    auto self = std::static_pointer_cast<LookYyRecoredViewController>(shared_from_this());
    for (int tab = TabA; tab <= TabD; ++tab) {
        auto table = tableOf(tab);
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        table->setRowHeight(rowHeight);
        table->setTableFooterView(ui::View::create());
        // Both cell kinds are registered on every table, because cellForRowAtIndexPath picks the
        // cell by the record's kind, not by the table.
        table->registerNib(ShenHeYuCheViewModelTableViewCell::nibName, ShenHeYuCheViewModelTableViewCell::reuseId);
        table->registerNib(PingjiaCellModel::nibName, PingjiaCellModel::reuseId);
    }
}

void LookYyRecoredViewController::initView() {
    const QString recordsTab = TevTools::getType();
    // No stored tab opens on A. A single digit from '0' to '3' opens that tab; any other stored
    // value leaves m_index and the colours untouched.
    if (recordsTab.isEmpty()) {
        m_index = TabA;
        setABtnColor();
    } else if (recordsTab.size() == 1 && recordsTab.at(0) >= QLatin1Char('0') && recordsTab.at(0) <= QLatin1Char('3')) {
        m_index = recordsTab.toInt();
        colourTab(m_index);
    }
    // A day or coach id given through the setters before load is kept; otherwise the day is today
    // and the coach id is empty.
    if (m_dateStr.isNull()) m_dateStr = TevTools::getCurrentDate();
    if (m_coachId.isNull()) m_coachId = QStringLiteral("");
    showCategoryView();
}

void LookYyRecoredViewController::colourTab(int tab) {
    const std::weak_ptr<ui::Button>* buttons[] = {&generalBtn, &freeBtn, &peilianBtn, &pjBtn};
    const std::weak_ptr<ui::Label>* lines[] = {&aLable, &bLable, &cLable, &dLable};
    // The chosen tab gets the green title and a visible underline; the other three get the grey
    // title and hidden underlines.
    for (int i = TabA; i <= TabD; ++i) {
        buttons[i]->lock()->setTitleColor(i == tab ? kChosenTitle : kOtherTitle, ui::ControlState::Normal);
        lines[i]->lock()->setHidden(i != tab);
    }
}

void LookYyRecoredViewController::setABtnColor() { colourTab(TabA); }
void LookYyRecoredViewController::setBBtnColor() { colourTab(TabB); }
void LookYyRecoredViewController::setCBtnColor() { colourTab(TabC); }
void LookYyRecoredViewController::setDBtnColor() { colourTab(TabD); }

void LookYyRecoredViewController::showCategoryView() {
    const std::weak_ptr<ui::View>* views[] = {&generalView, &freeView, &peiLianView, &pingJView};
    // Only m_index's container stays visible. Tab C sends no request, so the list keeps its last
    // records, and tableViewC reports no rows anyway.
    for (int i = TabA; i <= TabD; ++i) views[i]->lock()->setHidden(i != m_index);
    if (m_index == TabA || m_index == TabB)
        getYy();
    else if (m_index == TabD)
        getStuPj();
}

void LookYyRecoredViewController::chooseTab(int tab) {
    // The index is set first, because showCategoryView reads it to choose the container and the
    // request.
    m_index = tab;
    colourTab(tab);
    showCategoryView();
}

void LookYyRecoredViewController::clickA() { chooseTab(TabA); }
void LookYyRecoredViewController::clickB() { chooseTab(TabB); }
void LookYyRecoredViewController::clickC() { chooseTab(TabC); }
void LookYyRecoredViewController::clickD() { chooseTab(TabD); }

void LookYyRecoredViewController::handleSwipeFrom(ui::GestureRecognizer* recognizer) {
    auto* swipe = dynamic_cast<ui::SwipeGestureRecognizer*>(recognizer);
    if (!swipe) return;
    // A left swipe moves to the next tab and a right swipe to the previous one; showView then
    // clamps the result.
    if (swipe->recognizedDirection() == ui::SwipeGestureRecognizer::Left)
        ++m_index;
    else if (swipe->recognizedDirection() == ui::SwipeGestureRecognizer::Right)
        --m_index;
    else
        return;
    showView();
}

void LookYyRecoredViewController::showView() {
    // A swipe past either end puts the index back and returns with no recolouring or refetch: at
    // D, a left swipe makes 4, it is reset to 3, and nothing reloads.
    if (m_index > TabD) {
        m_index = TabD;
        return;
    }
    if (m_index < TabA) {
        m_index = TabA;
        return;
    }
    colourTab(m_index);
    showCategoryView();
}

void LookYyRecoredViewController::getYy() {
    // The day's bounds run from 00:00:00 to 23:59:59 of m_dateStr, and type separates tab A ("1")
    // from tab B ("2").
    ServiceRequest request(RequestIndex::CoachDayBookingsRequest(RequestIndex::CoachDayFor::SchoolManager));
    request.addItem({{QStringLiteral("orgid"), TevTools::getOrgID()},
                     {QStringLiteral("jiaoLianId"), m_coachId},
                     {QStringLiteral("searchesdt"), QStringLiteral("%1  00:00:00").arg(m_dateStr)},
                     {QStringLiteral("Searcheedt"), QStringLiteral("%1  23:59:59 ").arg(m_dateStr)},
                     {QStringLiteral("YuyueName"), QStringLiteral("")},
                     {QStringLiteral("type"), m_index == TabA ? QStringLiteral("1") : QStringLiteral("2")}});
    auto self = std::static_pointer_cast<LookYyRecoredViewController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->bookingsHandler(reply); });
}

void LookYyRecoredViewController::bookingsHandler(const ServiceReply& reply) {
    // Bookings replace whatever the list held, ratings included.
    m_mSourceData.clear();
    const bool success =
        RequestIndex::CoachDayBookingsRequest(RequestIndex::CoachDayFor::SchoolManager).succeeded(reply);
    if (success) {
        for (const auto& value : reply.payloadList(QStringLiteral("yuyueInfo"))) {
            auto booking = std::make_shared<YuCheRecordModel>();
            // Each listed JSON key is paired with the YuCheRecordModel setter that receives its
            // value.
            fillRecord<YuCheRecordModel>(*booking, value.toObject(),
                                         {{"JiaoLianName", &YuCheRecordModel::setJiaoLianName},
                                          {"YuyueName", &YuCheRecordModel::setYuyueName},
                                          {"YuyueMobile", &YuCheRecordModel::setYuyueMobile},
                                          {"IFTongyi", &YuCheRecordModel::setIFTongyi},
                                          {"SDT", &YuCheRecordModel::setSDT},
                                          {"type", &YuCheRecordModel::setType},
                                          {"ifjs", &YuCheRecordModel::setIfjs},
                                          {"EDT", &YuCheRecordModel::setEDT}});
            m_mSourceData.emplace_back(booking);
        }
        OverlayShortcuts::showSuccess(QStringLiteral("数据加载成功"));
    }
    // The reply lands on the bookings tab in force when it arrives, if either is.
    if (m_index == TabA || m_index == TabB) showBookingsState(m_index, success);
}

void LookYyRecoredViewController::showBookingsState(int tab, bool hasList) {
    auto table = tableOf(tab);
    // Any tab other than A takes B's empty-state image and label; the only caller passes A or B.
    auto image = (tab == TabA ? genralYyImg : freeImg).lock();
    auto label = (tab == TabA ? generalLable : freeLable).lock();
    // Success shows the table and hides the empty state, failure the reverse; a successful reply
    // with no bookings still shows the table, with no rows.
    table->setHidden(!hasList);
    image->setHidden(hasList);
    label->setHidden(hasList);
    table->reloadData();
}

void LookYyRecoredViewController::getStuPj() {
    // The shared ratings request is built from the organisation, the coach, the day and a start
    // time of midnight.
    ServiceRequest request = CoachDayRatings::request(RequestIndex::CoachDayFor::SchoolManager, TevTools::getOrgID(),
                                                      m_coachId, m_dateStr, QStringLiteral("00:00:00"));
    auto self = std::static_pointer_cast<LookYyRecoredViewController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->ratingsHandler(reply); });
}

void LookYyRecoredViewController::ratingsHandler(const ServiceReply& reply) {
    // Unlike bookings, a ratings reply always updates tab D's views, whichever tab is in force
    // when it arrives.
    m_mSourceData.clear();
    const bool success =
        RequestIndex::CoachDayRatingsRequest(RequestIndex::CoachDayFor::SchoolManager).succeeded(reply);
    auto table = tableViewD.lock();
    if (success)
        for (const auto& rating : CoachDayRatings::ratings(reply)) m_mSourceData.emplace_back(rating);
    table->setHidden(!success);
    pjImg.lock()->setHidden(success);
    pjLable.lock()->setHidden(success);
    if (success) OverlayShortcuts::showSuccess(QStringLiteral("获取评价记录成功"));
    table->reloadData();
}

int LookYyRecoredViewController::numberOfRowsInSection(ui::TableView& table, int) {
    // Each table draws only the kind of record it is for, so a reply for another tab never
    // fills it with rows it cannot read; the practice-companion table stays empty.
    if (&table == tableViewD.lock().get()) return countOf<StuPingJiaModel>(m_mSourceData);
    if (&table == tableViewC.lock().get()) return 0;
    return countOf<YuCheRecordModel>(m_mSourceData);
}

std::shared_ptr<ui::TableViewCell> LookYyRecoredViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& indexPath) {
    // A row outside the list gets a blank cell instead of an access past the end.
    if (indexPath.row < 0 || indexPath.row >= int(m_mSourceData.size())) return ui::TableViewCell::create();
    const Record& record = m_mSourceData[indexPath.row];
    // The record's kind chooses the cell class, so one table can draw either kind.
    if (const auto* rating = std::get_if<std::shared_ptr<StuPingJiaModel>>(&record)) {
        auto cell = std::dynamic_pointer_cast<PingjiaCellModel>(
            table.dequeueReusableCellWithIdentifier(PingjiaCellModel::reuseId));
        cell->fill(**rating);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ShenHeYuCheViewModelTableViewCell>(
        table.dequeueReusableCellWithIdentifier(ShenHeYuCheViewModelTableViewCell::reuseId));
    // The variant has only two alternatives, so a record that is not a rating is a booking and
    // std::get cannot throw here.
    cell->fill(*std::get<std::shared_ptr<YuCheRecordModel>>(record), false);
    return cell;
}

double LookYyRecoredViewController::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Out-of-range rows and booking rows both take the fixed height.
    if (indexPath.row < 0 || indexPath.row >= int(m_mSourceData.size())) return rowHeight;
    const auto* rating = std::get_if<std::shared_ptr<StuPingJiaModel>>(&m_mSourceData[indexPath.row]);
    // Rating rows are measured at the table's own width, so the remark wraps as it will on screen.
    return rating ? PingjiaCellModel::heightFor(**rating, table.bounds().width(), rowHeight) : rowHeight;
}

void LookYyRecoredViewController::pullLeft() {
    // The index is stored as a single digit, "0" to "3", the form initView accepts when the next
    // screen loads.
    TevTools::setType(QString::number(m_index));
    SlideScreens::openManagerMenu();
}

// The hub is presented from this screen.
void LookYyRecoredViewController::returnMain() { SlideScreens::presentHub(*this); }
