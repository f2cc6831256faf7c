/*
 * Runs the school manager's menu. viewDidLoad lays out a date label over a coach table, shows
 * today and requests the school's coaches. A reply with a body rebuilds the table. Picking a
 * coach, or confirming a day after a coach has been picked, calls jumpPage. jumpPage builds the
 * coach's day screen with the chosen coach and day and passes it to the shell's click handler. The
 * shell's setScale calls resize both the table and the label.
 */
#include "admin/SlideMenuView1Controller.h"

#include "admin/LookYyRecoredViewController.h"
#include "admin/SlideMenuCell.h"
#include "admin/SlideScreens.h"
#include "platform/DatePickerSheet.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/core/CoachModel.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"

#include <QJsonObject>

namespace {

const QString kCellId = QStringLiteral("cellID");
const ui::Color kGrey217 = ui::Color::rgb(217, 217, 217);

}  // namespace

void SlideMenuView1Controller::viewDidLoad() {
    SlideBaseViewController::viewDidLoad();
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    view()->setBackgroundColor(ui::Color::rgb(239, 240, 241));

    // Both views are three quarters of the screen wide less a 20-point margin: for W = 400, that
    // is 400 − 100 − 20 = 280.
    m_tableView = ui::TableView::create(ui::Rect(20, 120, width - width / 4 - 20, height - 100));
    m_tableView->setBackgroundColor(ui::Color::clear());
    m_tableView->setTableFooterView(ui::View::create());
    auto self = std::static_pointer_cast<SlideMenuView1Controller>(shared_from_this());
    // This menu is its table's data source and delegate, through the shared pointer taken just
    // above.
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));

    m_lable = ui::Label::create(ui::Rect(20, 40, width - width / 4 - 20, 50));
    m_lable->setBackgroundColor(kGrey217);
    m_lable->setTextAlignment(ui::TextAlignment::Center);
    m_lable->setUserInteractionEnabled(true);

    view()->addSubview(m_lable);
    view()->addSubview(m_tableView);
    // The table starts at 1.25, not 1, until the shell first scales it.
    m_tableView->setTransform(ui::Transform::scale(startTableScale, startTableScale));

    // The label must hold a date before its tap can open the picker, which reads the label's text.
    initDate();
    getCoachs();
}

void SlideMenuView1Controller::setScale(double scale) {
    m_tableView->setTransform(ui::Transform::scale(scale, scale));
    m_lable->setTransform(ui::Transform::scale(scale, scale));
}

void SlideMenuView1Controller::initDate() {
    m_startDate = TevTools::getCurrentDate();
    m_lable->setText(m_startDate);
    m_lable->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &SlideMenuView1Controller::selectTime1)));
}

void SlideMenuView1Controller::selectTime1(ui::GestureRecognizer*) {
    // The picker opens at the day the label currently shows.
    m_pickview = ui::DatePickerSheet::create(TevTools::changeStrToDate(m_lable->text()));
    m_pickview->setDelegate(std::dynamic_pointer_cast<ui::DatePickerSheetDelegate>(shared_from_this()));
    m_pickview->showInView(SlideScreens::pickerHost(*this));
}

void SlideMenuView1Controller::datePickerDidConfirm(ui::DatePickerSheet&, const QString& result) {
    // Only the first 10 characters of the result are kept as the day.
    const QString day = result.left(10);
    m_lable->setText(day);
    m_startDate = day;
    // Until a coach has been chosen, a new day only changes the label.
    if (!m_coachId.isEmpty()) jumpPage();
}

void SlideMenuView1Controller::getCoachs() {
    ServiceRequest request(RequestIndex::CoachListRequest(RequestIndex::CoachListFor::SchoolManager));
    request.addItem({{QStringLiteral("orgid"), TevTools::getOrgID()}});
    auto self = std::static_pointer_cast<SlideMenuView1Controller>(shared_from_this());
    // The callback holds the menu strongly, so the menu lives until the reply arrives.
    request.send(self, [self](const ServiceReply& reply) { self->coachListHandler(reply); });
}

void SlideMenuView1Controller::coachListHandler(const ServiceReply& reply) {
    // Without a body the list stays as it was, and nothing is shown in any case.
    if (!reply.hasData()) return;
    // The list is cleared before the success check. A reply that has a body but failed therefore
    // leaves the table empty.
    m_mDateSource.clear();
    if (RequestIndex::CoachListRequest(RequestIndex::CoachListFor::SchoolManager).succeeded(reply)) {
        for (const auto& entry : reply.payloadList(QStringLiteral("Info"))) {
            const QJsonObject object = entry.toObject();
            auto coach = std::make_shared<CoachModel>();
            coach->setCarType(recordText(object.value(QLatin1String("CarType"))));
            coach->setJiaoLianID(recordText(object.value(QLatin1String("JiaoLianID"))));
            coach->setJiaoLianName(recordText(object.value(QLatin1String("JiaoLianName"))));
            coach->setJiaoling(recordText(object.value(QLatin1String("Jiaoling"))));
            m_mDateSource.push_back(coach);
        }
    }
    m_tableView->reloadData();
}

int SlideMenuView1Controller::numberOfRowsInSection(ui::TableView&, int) { return int(m_mDateSource.size()); }

std::shared_ptr<ui::TableViewCell> SlideMenuView1Controller::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<SlideMenuCell>(table.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) cell = SlideMenuCell::create(kCellId);
    const auto& coach = m_mDateSource.at(indexPath.row);
    cell->textLabel()->setText(coach->JiaoLianName());
    // m_coachId is null until a row is chosen, so at first no row is tinted.
    const bool chosen = !m_coachId.isNull() && coach->JiaoLianID() == m_coachId;
    cell->setContentColor(chosen ? kGrey217 : ui::Color::white());
    return cell;
}

void SlideMenuView1Controller::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // A row outside the list is ignored after the deselect.
    if (indexPath.row < 0 || indexPath.row >= int(m_mDateSource.size())) return;
    m_coachId = m_mDateSource.at(indexPath.row)->JiaoLianID();
    // The reload moves the grey tint to the chosen coach.
    m_tableView->reloadData();
    jumpPage();
}

void SlideMenuView1Controller::jumpPage() {
    // The screen is built through the shell hub kept in superViewController.
    auto screen = SlideScreens::instantiate(superViewController(), QStringLiteral("lookYyRecords"));
    // Only a LookYyRecoredViewController receives the coach and the day.
    if (auto records = std::dynamic_pointer_cast<LookYyRecoredViewController>(screen)) {
        records->setCoachId(m_coachId);
        records->setDateStr(m_startDate);
    }
    // Without a click handler the screen is built but never shown.
    if (menuClickBlock()) menuClickBlock()(screen);
}
