/*
 * Lets a student pick a city, a school and a coach for a free booking, and lists the student's own
 * free bookings on a second tab. Taps on the city and school labels open sheets that report back
 * through actionSheet. Confirming a school stores its identifiers and prices and fetches its
 * coaches, and the sort buttons fetch them again with an order key. Tapping a coach opens a
 * confirmation popup, and its confirm button presents the hour-picking scene with everything
 * collected so far. Both tables share this controller as delegate and data source, and every table
 * callback tells them apart by comparing against coachTableView.
 */
#include "booking/GeneralViewController.h"

#include "booking/CoachTableViewCell.h"
#include "booking/ConfirmAnimation.h"
#include "booking/ConfirmBoxLayout.h"
#include "booking/NibCell.h"
#include "booking/OwnBookingRows.h"
#include "booking/PendingBookingDeletion.h"
#include "booking/ScreenPresence.h"
#include "booking/YuCheFinishViewController.h"
#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/ClassRegistry.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/PercentEscaping.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/WebImage.h"
#include "shell/core/AppConfig.h"
#include "shell/core/CoachModel.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/JXView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/PictureFetch.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"
#include "shell/core/YuCheRecordModel.h"

#include <QJsonArray>

namespace {

// Marks a sort state or order that is not set.
const QString notInUse = QStringLiteral("-1");

ui::Color green() { return ui::Color::rgb(61, 162, 30); }
ui::Color tabGrey() { return ui::Color::rgb(224, 224, 224); }

// Builds one green popup button; showConfirmDialog makes two of these, for cancel and confirm.
std::shared_ptr<ui::Button> popupButton(const ui::Rect& frame, const QString& title) {
    auto button = ui::Button::create(frame);
    button->setBackgroundColor(green());
    button->setTitle(title);
    return button;
}

}  // namespace

// Each outlet name is bound to the field of that name, and each action to the member function of
// that name.
void GeneralViewController::registerClass() {
    UI_REGISTER_CLASS(GeneralViewController)
    UI_OUTLETS(GeneralViewController, selectCityLable, selectSchoolLable, coachTableView, fwBtn, fwLable, xingjiBtn,
               xingjiLable, sortBarHContraist, yyview, lookYueCheRecordView, yueCheTableView, wangYyBtn, lookYyBtn)
    UI_ACTIONS(GeneralViewController, selectFwOrder, selectXingjiOrder, wantYy, lookYy, finish);
}

// shared_from_this requires that a shared_ptr already owns the controller.
std::shared_ptr<GeneralViewController> GeneralViewController::self() {
    return std::static_pointer_cast<GeneralViewController>(shared_from_this());
}

// ---- Set-up ---------------------------------------------------------------------------------

void GeneralViewController::viewDidLoad() {
    // Both tables get the same delegate, data source and row height.
    for (const auto& table : {coachTableView.lock(), yueCheTableView.lock()}) {
        table->setDelegate(self());
        table->setDataSource(self());
        table->setRowHeight(rowHeight);
    }
    // The two tabs share the bar's width.
    for (const auto& constraint : wangYyBtn.lock()->constraints())
        if (constraint->attribute() == ui::LayoutConstraint::Attribute::Width)
            constraint->setConstant(view()->bounds().width() / 2);

    // "0" is the booking tab; lookYy switches colours and fetches only from this state.
    clickStatus = QStringLiteral("0");
    colourTabs(wangYyBtn.lock(), lookYyBtn.lock());
    // The signed-in student's ID and phone are read before any request uses sysRegId.
    getLoginUser();

    // The default city is shown as AppConfig gives it, with no suffix added.
    cityName = AppConfig::defaultCity();
    selectSchoolLable.lock()->setText(QStringLiteral("请选择驾校"));
    selectCityLable.lock()->setText(cityName);
    for (const auto& label : {selectCityLable.lock(), selectSchoolLable.lock()}) label->setUserInteractionEnabled(true);
    // Tapping the city label opens the city picker, and tapping the school label opens the school
    // sheet.
    selectCityLable.lock()->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &GeneralViewController::selectCity)));
    selectSchoolLable.lock()->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &GeneralViewController::selectJx)));

    // No sort key is set, so the first coach request sends no order.
    fwClickStatus = xingjiClickStatus = fwClickStatusIn = xingjiClickStatusIn = fwOrder = xingjiOrder = notInUse;
    lookYueCheRecordView.lock()->setHidden(true);
    // commitEditingStyle deletes only while this is "2", which lookYy sets.
    oprationType = QStringLiteral("1");
    setExtraCellLineHidden(coachTableView.lock());
}

void GeneralViewController::getLoginUser() {
    // For a user who is not a student, sysRegId and yuyueMobile stay as they were, and
    // findCurrentUserYYrecords then leaves out SysRegId.
    if (!SignInStore::isStudent()) return;
    auto student = UserModel::newWithDict(SignInStore::record());
    sysRegId = student->ID();
    yuyueMobile = student->phone();
}

void GeneralViewController::colourTabs(const std::shared_ptr<ui::Button>& active,
                                       const std::shared_ptr<ui::Button>& inactive) {
    active->setBackgroundColor(green());
    active->setTitleColor(ui::Color::white());
    inactive->setBackgroundColor(tabGrey());
    inactive->setTitleColor(ui::Color::rgb(102, 102, 102));
}

// ---- City and school ------------------------------------------------------------------------

void GeneralViewController::selectCity(ui::GestureRecognizer*) {
    // The picker's buttons come back to actionSheet with the picker as the sheet.
    ui::CityPickerSheet::create(QStringLiteral("定位城市"), self())->showInView(view());
}

void GeneralViewController::selectJx(ui::GestureRecognizer*) {
    // The school sheet receives the city twice: once through its setter and once when it is shown.
    auto sheet = JXView::create(QStringLiteral("选择驾校列表"), self());
    sheet->setCityName(cityName);
    sheet->showInView(view(), cityName);
}

void GeneralViewController::actionSheet(const std::shared_ptr<ui::View>& sheet, int index) {
    // The picker's indices and JXView's share one switch, so they must all differ; duplicate case
    // values would not compile.
    switch (index) {
    case ui::CityPickerSheet::confirmIndex:
        if (auto picker = std::dynamic_pointer_cast<ui::CityPickerSheet>(sheet)) {
            const QString city = picker->locate().city;
            selectCityLable.lock()->setText(city);
            // The label shows the picked city as it is, while cityName gets "市" added: a picked
            // "X" shows "X" and stores "X市".
            cityName = QStringLiteral("%1市").arg(city);
        }
        // Confirming a city and closing the picker both reset the school label.
        [[fallthrough]];
    case ui::CityPickerSheet::closeIndex:
        // The school chosen before stays, and so do its coaches, until another school is chosen.
        selectSchoolLable.lock()->setText(QStringLiteral("请选择驾校"));
        return;
    case JXView::confirmIndex: {
        auto schools = std::dynamic_pointer_cast<JXView>(sheet);
        if (!schools) return;
        const auto school = schools->model();
        // A sheet with no model, or a school with an empty name, changes nothing.
        if (!school || school->Name().isEmpty()) return;
        selectSchoolLable.lock()->setText(school->Name());
        schoolName = school->Name();
        // orgId is what the requests send, and schollID is handed on to the hour-picking scene.
        schollID = orgId = school->ID();
        km2money = school->km2money();
        km3money = school->km3money();
        getCoachDate();
        return;
    }
    default: return;
    }
}

// ---- Coaches --------------------------------------------------------------------------------

void GeneralViewController::getCoachDate() {
    // fwOrder is checked first, so at most one order key goes into the request.
    ServiceItem item{{QStringLiteral("orgid"), orgId}};
    if (fwOrder != notInUse)
        item.emplace_back(QStringLiteral("ordertypefwshu"), fwOrder);
    else if (xingjiOrder != notInUse)
        item.emplace_back(QStringLiteral("ordertypexingji"), xingjiOrder);
    ServiceRequest request(RequestIndex::CoachListRequest(RequestIndex::CoachListFor::FreeBooking));
    request.addItem(item);
    auto screen = self();
    request.send(screen, [screen](const ServiceReply& reply) { screen->coachListHandler(reply); });
}

// A new reply replaces the whole coach list.
void GeneralViewController::coachListHandler(const ServiceReply& reply) {
    // No code is tested: whatever "Info" lists is the school's coaches.
    mSourceData.clear();
    for (const QJsonValue& entry : reply.payloadList(QStringLiteral("Info")))
        mSourceData.push_back(CoachModel::initCoachModel(entry.toObject()));
    auto table = coachTableView.lock();
    table->reloadData();
    setExtraCellLineHidden(table);
}

void GeneralViewController::selectFwOrder() { tapSortKey(fwKey(), xingjiKey()); }

void GeneralViewController::selectXingjiOrder() { tapSortKey(xingjiKey(), fwKey()); }

// Clears the other key's state, then moves this key through its cycle and fetches the coaches
// again. The first tap highlights the key and sends order "2". The second shows the up arrow and
// sends "1". The third shows the down arrow and sends "2", and it clears clickStatusIn so that the
// fourth tap sends "1" again.
void GeneralViewController::tapSortKey(SortKey key, SortKey other) {
    other.clickStatus = other.clickStatusIn = other.order = notInUse;
    if (key.clickStatus == notInUse) {
        key.caption.lock()->setTextColor(ui::Color::rgb(250, 206, 92));
        other.caption.lock()->setTextColor(ui::Color::rgb(197, 197, 197));
        other.button.lock()->setImage(ui::Image::named(QStringLiteral("down.png")));
        key.clickStatus = QStringLiteral("0");
        key.order = QStringLiteral("2");
    } else if (key.clickStatusIn == notInUse) {
        key.order = QStringLiteral("1");
        key.button.lock()->setImage(ui::Image::named(QStringLiteral("up.png")));
        key.clickStatusIn = QStringLiteral("0");
    } else {
        key.button.lock()->setImage(ui::Image::named(QStringLiteral("down.png")));
        key.clickStatusIn = notInUse;
        key.order = QStringLiteral("2");
    }
    getCoachDate();
}

// ---- Tabs and the own free bookings ----------------------------------------------------------

void GeneralViewController::wantYy() {
    // The views switch on every tap, but the colours and clickStatus change only when the tab
    // actually changes.
    oprationType = QStringLiteral("1");
    yyview.lock()->setHidden(false);
    lookYueCheRecordView.lock()->setHidden(true);
    if (clickStatus != QLatin1String("1")) return;
    clickStatus = QStringLiteral("0");
    colourTabs(wangYyBtn.lock(), lookYyBtn.lock());
}

void GeneralViewController::lookYy() {
    oprationType = QStringLiteral("2");
    yyview.lock()->setHidden(true);
    lookYueCheRecordView.lock()->setHidden(false);
    // A repeat tap on the open tab does not fetch the list again.
    if (clickStatus != QLatin1String("0")) return;
    clickStatus = QStringLiteral("1");
    colourTabs(lookYyBtn.lock(), wangYyBtn.lock());
    findCurrentUserYYrecords();
}

void GeneralViewController::findCurrentUserYYrecords() {
    // Type "2" marks free bookings. orgid and SysRegId are added only when they are set, so before
    // any school is chosen only type and SysRegId are sent.
    ServiceItem item{{QStringLiteral("type"), QStringLiteral("2")}};
    if (!orgId.isEmpty()) item.emplace_back(QStringLiteral("orgid"), orgId);
    if (!sysRegId.isEmpty()) item.emplace_back(QStringLiteral("SysRegId"), sysRegId);
    ServiceRequest request(RequestIndex::OwnBookingsRequest(RequestIndex::OwnBookingsFor::FreeBooking));
    request.addItem(item);
    auto screen = self();
    request.send(screen, [screen](const ServiceReply& reply) { screen->ownBookingsHandler(reply); });
}

void GeneralViewController::ownBookingsHandler(const ServiceReply& reply) {
    // On failure the old rows stay, and the error is shown only while the screen is visible.
    if (!RequestIndex::OwnBookingsRequest(RequestIndex::OwnBookingsFor::FreeBooking).succeeded(reply)) {
        if (isOnScreen(*this)) OverlayShortcuts::showError(QStringLiteral("加载失败！"));
        return;
    }
    mDateSource.clear();
    for (const QJsonValue& entry : reply.payloadList(QStringLiteral("yuyueInfo")))
        mDateSource.push_back(YuCheRecordModel::initYueCheModel(entry.toObject()));
    auto table = yueCheTableView.lock();
    table->reloadData();
    setExtraCellLineHidden(table);
    if (isOnScreen(*this)) OverlayShortcuts::showSuccess(QStringLiteral("加载成功！"));
}

void GeneralViewController::deleteTableItem(const QString& identifier) {
    auto screen = self();
    // The delete names the booking, the signed-in student and type "2". When it succeeds, the own
    // bookings are fetched again.
    PendingBookingDeletion::request(identifier, sysRegId, QStringLiteral("2"))
        .send(
            screen,
            [screen](const ServiceReply& reply) {
                screen->m_deletion.finish(reply, screen->mDateSource, screen->yueCheTableView.lock(),
                                          isOnScreen(*screen), [screen] { screen->findCurrentUserYYrecords(); });
            },
            [screen](const QString& notice) {
                screen->m_deletion.stopped(notice, screen->mDateSource, screen->yueCheTableView.lock(),
                                           isOnScreen(*screen));
            });
}

// ---- Tables ---------------------------------------------------------------------------------

int GeneralViewController::numberOfRowsInSection(ui::TableView& table, int) {
    // The two tables are told apart by identity: the coach table counts coaches, and any other
    // table counts own bookings.
    if (&table == coachTableView.lock().get()) return static_cast<int>(mSourceData.size());
    return static_cast<int>(mDateSource.size());
}

std::shared_ptr<ui::TableViewCell> GeneralViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // Any table other than the coach table is served as the own-bookings list.
    if (&table != coachTableView.lock().get()) {
        auto cell = YueCheRecordCellTableViewCell::dequeue(table);
        OwnBookingRows::fill(*cell, *mDateSource.at(row));
        return cell;
    }
    const auto& coach = *mSourceData.at(row);
    auto cell = reusableCell<CoachTableViewCell>(table, QStringLiteral("coachCell"), QStringLiteral("CoachCellView"));

    // A reused cell already carries an image view, so the old one is removed before a new one is
    // added; otherwise the views would pile up.
    if (cell->remoteImageView) cell->remoteImageView->removeFromSuperview();
    cell->remoteImageView = ui::ImageView::create(ui::Rect(5, 20, 110, 110));
    cell->remoteImageView->setContentMode(ui::ContentMode::AspectFill);
    cell->remoteImageView->setClipsToBounds(true);
    const DeviceSize size = DeviceSize::current();
    // Narrow devices get an 80-square image and tighter star and text constraints.
    if (size.isNarrow()) {
        cell->remoteImageView->setFrame(ui::Rect(5, 30, 80, 80));
        DeviceSize::setConstants({cell->start1WContraist, cell->start2WContraist, cell->start3WContraist,
                                  cell->start4Wcontraist, cell->start1HContraist, cell->start2HContraisy,
                                  cell->start3HContraist, cell->start4HContraist, cell->start5HeightContraist},
                                 10);
        DeviceSize::setConstants({cell->start5HContraist}, 1);
        DeviceSize::setConstants({cell->coachNameHContraist, cell->serviceCountHContraist, cell->startCountHContraist,
                                  cell->teaYearHContraist},
                                 6);
    }
    cell->contentView()->addSubview(cell->remoteImageView);
    // The picture address is percent-escaped before it is loaded.
    ui::setImageWithURL(cell->remoteImageView, ui::addingPercentEscapes(coach.PathUrl()));

    cell->coach_icon.lock()->setImage(nullptr);
    cell->coach_name.lock()->setText(coach.JiaoLianName());
    cell->fuw_num.lock()->setText(QStringLiteral("%1 次").arg(coach.FWShu()));
    cell->teachYear.lock()->setText(QStringLiteral("%1 年").arg(coach.Jiaoling()));

    // "1" to "5" show that many stars from the left. Any other grade shows none: a reused cell
    // would otherwise keep the stars of the coach it showed before.
    const QString grade = coach.xingji();
    const std::weak_ptr<ui::ImageView> stars[] = {cell->start1, cell->start2, cell->start3, cell->start4, cell->start5};
    // The grade is compared as a string and must be exactly one character from "1" to "5". For
    // example, "3" shows stars 1 to 3, while "0", "10" or "" show none.
    const bool graded = grade.size() == 1 && grade >= QLatin1String("1") && grade <= QLatin1String("5");
    const int count = graded ? grade.toInt() : 0;
    for (int i = 0; i < 5; ++i) stars[i].lock()->setHidden(i >= count);
    return cell;
}

void GeneralViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Only a coach row opens the popup; own-booking rows do nothing when tapped.
    if (&table != coachTableView.lock().get()) return;
    // The choice goes on in the popup; the row does not stay marked for the student's return.
    table.deselectRowAtIndexPath(indexPath, true);
    const size_t row = static_cast<size_t>(indexPath.row);
    // A row out of range leaves coachId and coachName as they were and opens no popup.
    if (row >= mSourceData.size()) return;
    coachId = mSourceData[row]->JiaoLianID();
    coachName = mSourceData[row]->JiaoLianName();
    showConfirmDialog();
}

// Only own-booking rows may enter editing.
bool GeneralViewController::canEditRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) {
    return &table == yueCheTableView.lock().get();
}

ui::TableViewCell::EditingStyle GeneralViewController::editingStyleForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    if (&table == yueCheTableView.lock().get() && row < mDateSource.size() &&
        OwnBookingRows::isPending(*mDateSource[row]))
        return ui::TableViewCell::EditingStyle::Delete;
    return ui::TableViewCell::EditingStyle::None;
}

QString GeneralViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return OwnBookingRows::deleteTitle();
}

void GeneralViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style,
                                               const ui::IndexPath& indexPath) {
    // The delete goes ahead only for a delete gesture on the own-bookings table while the
    // own-bookings tab is active.
    if (style != ui::TableViewCell::EditingStyle::Delete || oprationType != QLatin1String("2") ||
        &table != yueCheTableView.lock().get())
        return;
    if (auto booking = m_deletion.takeOut(mDateSource, table, indexPath)) deleteTableItem(booking->ID());
}

// ---- The confirmation popup -----------------------------------------------------------------

void GeneralViewController::showConfirmDialog() {
    // Only one popup is shown at a time. While the previous one is still in a superview, which
    // lasts until animationDidStop removes it, a new tap does nothing.
    if (STAlertView && STAlertView->superview()) return;
    const ui::Rect bounds = view()->bounds();
    // The box leaves 60 on each side; a view 320 wide gets a box 200 wide starting at x 60.
    const double boxWidth = bounds.width() - 120;

    STAlertView = ui::View::create(ui::Rect(0, 0, bounds.width(), bounds.height()));
    STAlertView->setBackgroundColor(ui::Color::clear());
    // The box starts at half the view's height, and ConfirmBoxLayout::arrange is then given the
    // view's height along with the parts.
    contentView = ui::View::create(ui::Rect(60, bounds.height() / 2, boxWidth, 150));
    contentView->setBackgroundColor(ui::Color::white());
    contentView->setCornerRadius(3);
    contentView->setBorderWidth(2);
    contentView->setBorderColor(ui::Color{0.9, 0.9, 0.9, 0.9});

    auto title = ui::Label::create(ui::Rect(0, 0, boxWidth, 30), QStringLiteral("确定选择%1吗?").arg(coachName));
    title->setBackgroundColor(green());
    title->setTextColor(ui::Color::white());
    title->setTextAlignment(ui::TextAlignment::Center);
    contentView->addSubview(title);

    // Within the box's margins, sized in the font it shows (not the larger one it is first set in),
    // so that its three lines end above the buttons.
    constexpr double margin = 20;
    auto detail = ui::Label::create(ui::Rect(margin, 30, boxWidth - 2 * margin, 20));
    setLableContent(
        QStringLiteral("所属地区:%1 \n 选择的驾校:%2 \n 选择的教练:%3 ").arg(cityName, schoolName, coachName), detail);
    detail->setFont(ui::Font::systemFont(12));
    detail->sizeToFit();
    detail->setTextColor(ui::Color::black());

    auto cancel = popupButton(ui::Rect(10, 110, 80, 40), QStringLiteral("取消"));
    cancel->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*this, &GeneralViewController::cancleAlertAction));
    // Both buttons sit 10 from their edge of the box; with a box 200 wide, the confirm button
    // spans 110 to 190.
    auto confirm = popupButton(ui::Rect(boxWidth - 90, 110, 80, 40), QStringLiteral("确定"));
    confirm->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*this, &GeneralViewController::hideAlertAction));
    ConfirmBoxLayout::arrange(*contentView, detail, 30, cancel, confirm, bounds.height());

    STAlertView->addSubview(contentView);
    view()->addSubview(STAlertView);
    show();
}

void GeneralViewController::show() { ConfirmAnimation::open(STAlertView); }

// The controller is passed to ConfirmAnimation::close, and animationDidStop removes the popup.
void GeneralViewController::cancleAlertAction(ui::Button*) { ConfirmAnimation::close(STAlertView, self()); }

// The popup closes, and the hour-picking scene is presented with the city, school, coach, student
// and prices gathered on this screen.
void GeneralViewController::hideAlertAction(ui::Button*) {
    ConfirmAnimation::close(STAlertView, self());
    auto hours = ScenePresenter::instantiate<YuCheFinishViewController>(*this, QStringLiteral("yueCheFinish"));
    hours->setCityName(cityName);
    hours->setSchoolName(schoolName);
    hours->setCoachID(coachId);
    hours->setCoachName(coachName);
    hours->setOrgId(schollID);
    hours->setYuyueMobile(yuyueMobile);
    hours->setSysRegId(sysRegId);
    hours->setKm2Money(km2money);
    hours->setKm3Money(km3money);
    presentViewController(hours, true);
}

void GeneralViewController::animationDidStop(ui::Animation&, bool) {
    // Removing the popup here is what lets showConfirmDialog open another one.
    if (STAlertView) STAlertView->removeFromSuperview();
}

// ---- Helpers --------------------------------------------------------------------------------

void GeneralViewController::setLableContent(const QString& text, const std::shared_ptr<ui::Label>& label) {
    label->setFont(ui::Font::systemFont(16));
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::Label::LineBreakMode::WordWrap);
    label->setLineSpacing(10);
    label->setText(text);
    label->sizeToFit();
}

void GeneralViewController::setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& table) {
    PendingBookingDeletion::hideExtraLines(table);
}

QString GeneralViewController::getTimeStr(const QString& dateTime) { return TevTools::getTimeStr(dateTime); }

void GeneralViewController::contraistH() {
    // On narrow devices the sort bar's constraint is set to 40.
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({sortBarHContraist}, 40);
}

void GeneralViewController::getPictureFromServer(const QString& address,
                                                 const std::shared_ptr<ui::ImageView>& imageView) {
    PictureFetch::showIn(address, imageView);
}

void GeneralViewController::finish() {
    // Editing ends first so that no keyboard stays up while the screen is dismissed.
    endEditing(true);
    dismissViewController(true);
}
