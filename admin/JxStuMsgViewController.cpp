/*
 * Lists the students enrolled in a range of days, fetched from the roster service. viewDidLoad
 * wires the table, sets the range from the first of this month to today through helpers that also
 * write the two date labels, reads the account's ids, makes both labels open a day picker, and
 * sends the first request. A picked day updates a label and its stored bound but sends nothing;
 * only search asks again, with the typed name. Each reply replaces all the rows, and a sign-out
 * clears them.
 */
#include "admin/JxStuMsgViewController.h"

#include "admin/SignOutForgetting.h"
#include "admin/SlideScreens.h"
#include "admin/StuCellView.h"
#include "admin/StuDate.h"
#include "platform/ClassRegistry.h"
#include "platform/DatePickerSheet.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/PictureFetch.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"

void JxStuMsgViewController::registerClass() {
    UI_REGISTER_CLASS(JxStuMsgViewController)
    UI_OUTLETS(JxStuMsgViewController, dateTableView, startTimeLable, endTimeLable, userName, titleLeftContrainstH,
               titleRightContrainstH, stuNameConstraintWidth, endTimeLeftContraistH)
    UI_ACTIONS(JxStuMsgViewController, search, finish);
}

void JxStuMsgViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The outlets must be connected by the nib before this runs, as each one is locked and used
    // without a check.
    auto table = dateTableView.lock();
    auto self = std::static_pointer_cast<JxStuMsgViewController>(shared_from_this());
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table->setRowHeight(rowHeight);
    table->registerNib(StuCellView::nibName, StuCellView::reuseId);
    constrainstView();
    table->setTableFooterView(ui::View::create());

    // The start is computed first because getCurrentMonthFirstDate itself calls getCurrentDate, so
    // both labels end up written by these two calls; the next line then writes the end label again
    // with the same day.
    m_startDate = getCurrentMonthFirstDate();
    m_endTime = getCurrentDate();

    auto account = TevTools::getCoach();
    m_OrgId = account->OrgID();
    m_roleType = account->Type();
    // These three account values are read once and reused by every later request, including after
    // a search.
    m_jiaoLianId = account->JiaoLianID();

    // The labels are made interactive so the tap recognizers added next can fire on them.
    startTimeLable.lock()->setUserInteractionEnabled(true);
    startTimeLable.lock()->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &JxStuMsgViewController::selectTime1)));
    endTimeLable.lock()->setUserInteractionEnabled(true);
    endTimeLable.lock()->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &JxStuMsgViewController::selectTime2)));

    // Registered before the first request, so a sign-out that happens while it is pending still
    // clears the rows.
    forgetRowsOnSignOut(*this, &JxStuMsgViewController::forgetRows);
    findStuDate();
}

void JxStuMsgViewController::forgetRows() {
    m_mSourceData.clear();
    dateTableView.lock()->reloadData();
}

void JxStuMsgViewController::constrainstView() {
    // Only narrow devices change their constants; others keep the values from the nib.
    if (!DeviceSize::current().isNarrow()) return;
    // The title gets more room, with the same margin on both sides, so that it stays centred.
    DeviceSize::setConstants({titleLeftContrainstH, titleRightContrainstH}, 100);
    stuNameConstraintWidth.lock()->setConstant(160);
    endTimeLeftContraistH.lock()->setConstant(25);
}

// Besides returning the end-of-day bound, this writes today into the end label, so any caller
// changes that label too.
QString JxStuMsgViewController::getCurrentDate() {
    const QString today = TevTools::getCurrentDate();
    endTimeLable.lock()->setText(today);
    // Both bounds separate the day from the time with two spaces, the same form
    // datePickerDidConfirm builds, so a picked bound and a default bound read alike.
    return QStringLiteral("%1  23:59:59").arg(today);
}

QString JxStuMsgViewController::getCurrentMonthFirstDate() {
    const QString month = getCurrentDate().left(8);
    // The month's first day; the text is pasted, as "%101" would read as a tenth placeholder.
    startTimeLable.lock()->setText(month + QStringLiteral("01"));
    return month + QStringLiteral("01 00:00:00");
}

void JxStuMsgViewController::selectTime1(ui::GestureRecognizer*) { pickDay(startTimeLable, QStringLiteral("1")); }

void JxStuMsgViewController::selectTime2(ui::GestureRecognizer*) { pickDay(endTimeLable, QStringLiteral("2")); }

void JxStuMsgViewController::pickDay(const std::weak_ptr<ui::Label>& label, const QString& type) {
    // m_type tells datePickerDidConfirm which end the sheet is editing: "1" for the start, "2" for
    // the end.
    m_type = type;
    // The sheet opens on the day the label already shows; keeping it in m_pickview replaces any
    // sheet opened earlier.
    m_pickview = ui::DatePickerSheet::create(TevTools::changeStrToDate(label.lock()->text()));
    m_pickview->setDelegate(std::dynamic_pointer_cast<ui::DatePickerSheetDelegate>(shared_from_this()));
    m_pickview->showInView(view());
}

void JxStuMsgViewController::datePickerDidConfirm(ui::DatePickerSheet&, const QString& result) {
    // Only the first ten characters of the result are kept as the day; its time part is replaced
    // by the start or end of that day.
    const QString day = result.left(10);
    if (m_type == QLatin1String("1")) {
        startTimeLable.lock()->setText(day);
        m_startDate = QStringLiteral("%1  00:00:00").arg(day);
    } else if (m_type == QLatin1String("2")) {
        endTimeLable.lock()->setText(day);
        m_endTime = QStringLiteral("%1  23:59:59").arg(day);
    }
}

void JxStuMsgViewController::search() {
    // The search box narrows the roster to the students whose name holds its text.
    const QString typed = userName.lock()->text().trimmed();
    // Text that is empty after trimming becomes a null string, which findStuDate tests with
    // isNull, so the name key is left out of the request entirely instead of being sent empty.
    m_name = typed.isEmpty() ? QString() : typed;
    findStuDate();
}

void JxStuMsgViewController::finish() {
    // Editing ends first so the keyboard closes before the screen is dismissed.
    endEditing(true);
    dismissViewController(true);
}

// A touch outside the search field closes its keyboard.
void JxStuMsgViewController::touchesBegan(const ui::Touches&) { userName.lock()->resignFirstResponder(); }

void JxStuMsgViewController::findStuDate() {
    // A role type of "2" asks for the coach's roster; any other role type asks for the school's.
    const bool coach = m_roleType == QLatin1String("2");
    ServiceRequest request(
        RequestIndex::StudentRosterRequest(coach ? RequestIndex::RosterOf::Coach : RequestIndex::RosterOf::School));
    ServiceItem item{{QStringLiteral("orgId"), m_OrgId},
                     {QStringLiteral("searchesdt"), m_startDate},
                     {QStringLiteral("searcheedt"), m_endTime}};
    if (!m_name.isNull()) item.emplace_back(QStringLiteral("name"), m_name);
    if (coach) item.emplace_back(QStringLiteral("jiaolianid"), m_jiaoLianId);
    request.addItem(item);
    // The lambda holds its own shared_ptr to the controller, so the controller stays alive until
    // the reply is handled.
    auto self = std::static_pointer_cast<JxStuMsgViewController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->rosterHandler(reply); });
}

void JxStuMsgViewController::rosterHandler(const ServiceReply& reply) {
    // The rows are cleared before the check, so a failed reply leaves an empty table, not the
    // previous list.
    m_mSourceData.clear();
    // Either roster's success code is accepted.
    if (RequestIndex::StudentRosterRequest(RequestIndex::RosterOf::Coach).succeeded(reply)) {
        for (const auto& entry : reply.payloadList(QStringLiteral("Info")))
            m_mSourceData.push_back(StuDate::initStuModel(entry.toObject()));
        OverlayShortcuts::showSuccess(QStringLiteral("学员加载成功.."));
    } else {
        OverlayShortcuts::showError(QStringLiteral("没有查到记录"));
    }
    // The table is reloaded on success and on failure alike.
    dateTableView.lock()->reloadData();
}

int JxStuMsgViewController::numberOfRowsInSection(ui::TableView&, int) { return int(m_mSourceData.size()); }

std::shared_ptr<ui::TableViewCell> JxStuMsgViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<StuCellView>(table.dequeueReusableCellWithIdentifier(StuCellView::reuseId));
    // at() checks the row against the list, whose size is what numberOfRowsInSection reported.
    const StuDate& student = *m_mSourceData.at(indexPath.row);
    cell->name.lock()->setText(student.Name());
    cell->phone.lock()->setText(student.phone());
    cell->status.lock()->setText(student.Status());
    cell->baomingDate.lock()->setText(student.BMDT());
    return cell;
}

void JxStuMsgViewController::getPictureFromServer(const QString& address,
                                                  const std::shared_ptr<ui::ImageView>& imageView) {
    PictureFetch::showIn(address, imageView);
}
