/*
 * Static helpers that screens share. The screen size comes from the main screen and addresses come
 * from AppConfig. Role and subject answers are rebuilt from SignInStore at each call. Day texts
 * are parsed and written in one fixed format. Some cases are reworked in UTC or as plain calendar
 * days so that the device's zone cannot shift them. Values passed between screens sit in one
 * lazily built Slots holder, so a getter returns whatever its setter last stored, or empty before
 * any set.
 */
#include "shell/core/TevTools.h"

#include "platform/ActionSheet.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/AnimationDelegate.h"
#include "platform/Calendar.h"
#include "platform/LayerAnimations.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "shell/core/AppConfig.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/LeadingInteger.h"
#include "shell/core/SignInKeys.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

// Shared by every day helper, so days written by getCurrentDate parse back in changeStrToDate and
// getDateStr.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The slots live as long as the process; nothing stores them.
struct Slots {
    std::shared_ptr<ui::ViewController> navigationController;
    std::shared_ptr<ui::ViewController> slideLayout;
    std::shared_ptr<ui::ViewController> coachMenu;
    std::shared_ptr<ui::ViewController> managerMenu;
    std::shared_ptr<ui::ViewController> slideContent;
    QString orgId;
    QString recordsTab;
    QString cityName;
    QString latitude;
    QString longitude;
    QString orgName;
    QString examSubject;
};

// A function-local static, built on first call rather than at load, so no other static's
// initialisation order matters; every getter read before its setter gives an empty pointer or a
// null text.
Slots& processSlots() {
    static Slots held;
    return held;
}

}  // namespace

// Read from the main screen's bounds at every call, never cached.
double TevTools::getScreenWidth() { return ui::Screen::main().bounds().width(); }

double TevTools::getScreenHeight() { return ui::Screen::main().bounds().height(); }

QString TevTools::stringTOjson(const QJsonValue& object) {
    // A value that is neither list nor object (a text, number or null) goes through toObject,
    // which gives an empty object, so such a value is written as an empty object.
    QJsonDocument document = object.isArray() ? QJsonDocument(object.toArray()) : QJsonDocument(object.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

QString TevTools::getURl() { return AppConfig::serviceBaseAddress(); }

QString TevTools::getNewsDetail() { return AppConfig::newsDetailAddress(); }

QString TevTools::getKS() { return AppConfig::examSiteAddress(); }

std::shared_ptr<UserModel> TevTools::getUser() {
    // isLogin gives "0" for everything but "1" and "2", so only a student's record is a user.
    if (!SignInStore::isStudent()) return nullptr;
    // Each call builds a new model, so two calls never share one object.
    return UserModel::newWithDict(SignInStore::record());
}

void TevTools::cancleView(const std::shared_ptr<ui::View>& view) {
    // A null view does nothing: no animation, no removal, no delegate call.
    if (!view) return;
    constexpr double slideSeconds = 0.3;
    auto transition = ui::Transition::create(ui::Transition::Type::Push, ui::Transition::Subtype::FromBottom);
    transition->setDuration(slideSeconds);
    transition->setTimingFunction(ui::TimingFunction::EaseInEaseOut);
    // Null when the view is not an AnimationDelegate, and the transition then runs with no
    // delegate.
    transition->setDelegate(std::dynamic_pointer_cast<ui::AnimationDelegate>(view));
    // Set before the animation is added, so the view ends invisible; alpha 0 is also the mark the
    // delayed removal checks.
    view->setAlpha(0);
    ui::LayerAnimations::add(view, transition, QStringLiteral("sheetSlideOut"));
    // A sheet shown again meanwhile is opaque again, and stays.
    ui::RunLoop::main().after(slideSeconds, [view] {
        if (view->alpha() == 0) view->removeFromSuperview();
    });
    // The screen hears of it at once, while the sheet is still sliding out.
    if (auto* sheet = dynamic_cast<ui::ActionSheet*>(view.get())) {
        // Index 0 is passed whatever the sheet offered; a view that is no ActionSheet, or a sheet
        // without a delegate, tells no one.
        if (std::shared_ptr<ui::ActionSheetDelegate> delegate = sheet->actionSheetDelegate())
            delegate->actionSheet(view, 0);
    }
}

// Unlike getUser, there is no role check: a model is built whatever account type is stored.
std::shared_ptr<JiaXiaoModel> TevTools::getCoach() { return JiaXiaoModel::newWithDict(SignInStore::record()); }

// The device's clock, which tests and the simulator may pin: the day the screens open on agrees
// with the hours they count as begun.
QString TevTools::getCurrentDate() { return ui::Calendar::today().toString(kDayFormat); }

QDateTime TevTools::changeStrToDate(const QString& day) {
    QDate date = QDate::fromString(day, kDayFormat);
    if (!date.isValid()) return {};
    // Midnight in UTC, not in the device's zone, so the instant is the same on every device:
    // "2015-06-01" gives 2015-06-01T00:00:00Z.
    return QDateTime(date, QTime(0, 0), QTimeZone::utc());
}

QString TevTools::getDateStr(const QString& day, int setFlg) {
    // Calendar days, not the instant of changeStrToDate shown in the device's zone: west of UTC
    // that instant falls on the evening before, and the day would come out one too early.
    QDate date = QDate::fromString(day, kDayFormat);
    if (!date.isValid()) return {};
    // addDays crosses month and year ends: "2015-12-31" with setFlg 1 gives "2016-01-01", and with
    // -1 gives "2015-12-30".
    return date.addDays(setFlg).toString(kDayFormat);
}

QString TevTools::getKm() {
    const QString subject = SignInStore::bookingSubject();
    // Any other value, an empty or null text included, counts as subject two.
    return subject == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("2");
}

QString TevTools::getCurrentKm() {
    const QString status = UserModel::newWithDict(SignInStore::record())->Status();
    // Any Status other than "4" or "5", null included, falls through to the empty text.
    if (status == QLatin1String("4")) return QStringLiteral("2");
    if (status == QLatin1String("5")) return QStringLiteral("3");
    return QStringLiteral("");
}

QString TevTools::isLogin() {
    const QString type = SignInStore::accountType();
    if (type == SignInKeys::studentAccount) {
        // Only IFRegERP exactly "1" counts; null or any other value gives "3".
        bool authenticated = UserModel::newWithDict(SignInStore::record())->IFRegERP() == QLatin1String("1");
        return authenticated ? QStringLiteral("1") : QStringLiteral("3");
    }
    if (type == SignInKeys::schoolAccount) return QStringLiteral("2");
    // Any other stored type, none included, is "0".
    return QStringLiteral("0");
}

QString TevTools::getTimeStr(const QString& dateTime) {
    // The service's texts always hold a blank between day and time; without one the whole text
    // is taken as the time.
    qsizetype blank = dateTime.indexOf(u' ');
    // mid keeps the blank itself, and the next line strips it.
    QString time = blank < 0 ? dateTime : dateTime.mid(blank);
    // Removes every blank, the kept one and any inside the time.
    time.remove(u' ');
    ui::log(QStringLiteral("截取的值为：%1").arg(time));
    const QStringList parts = time.split(u':');
    // Without a colon the blank-stripped text comes back unchanged: "8" stays "8".
    if (parts.size() < 2) return time;
    // Only the hour, as read by leadingInteger, is padded to two digits with '0'. The minutes part
    // is kept as it stands, and anything after the second colon is dropped. "12:30" has no blank,
    // is taken whole and gives "12:30".
    return QStringLiteral("%1:%2").arg(leadingInteger(parts.at(0)), 2, 10, QLatin1Char('0')).arg(parts.at(1));
}

QStringList TevTools::getPhoneStr(const QString& text) {
    if (text.isEmpty()) return {};
    // split keeps empty parts, so two blanks in a row give an empty entry: "a  b" gives "a", "",
    // "b".
    return text.split(u' ');
}

void TevTools::setNIVicontroller(const std::shared_ptr<ui::ViewController>& controller) {
    // Held strongly until replaced; storing an empty pointer releases it.
    processSlots().navigationController = controller;
}
std::shared_ptr<ui::ViewController> TevTools::getNIVicontroller() { return processSlots().navigationController; }

void TevTools::setSlideLayoutViewController(const std::shared_ptr<ui::ViewController>& controller) {
    processSlots().slideLayout = controller;
}
std::shared_ptr<ui::ViewController> TevTools::getSlideLayoutViewController() { return processSlots().slideLayout; }

void TevTools::setSlideMenuViewController(const std::shared_ptr<ui::ViewController>& controller) {
    processSlots().coachMenu = controller;
}
std::shared_ptr<ui::ViewController> TevTools::getmenuViewController() { return processSlots().coachMenu; }

void TevTools::setSlideMenuView1Controller(const std::shared_ptr<ui::ViewController>& controller) {
    processSlots().managerMenu = controller;
}
std::shared_ptr<ui::ViewController> TevTools::getmenuView1Controller() { return processSlots().managerMenu; }

void TevTools::setSlideContentViewController(const std::shared_ptr<ui::ViewController>& controller) {
    processSlots().slideContent = controller;
}
std::shared_ptr<ui::ViewController> TevTools::getSlideContentViewController() { return processSlots().slideContent; }

// Each text slot keeps the last value set and stays null until the first set.
void TevTools::setOrgId(const QString& orgId) { processSlots().orgId = orgId; }
QString TevTools::getOrgID() { return processSlots().orgId; }

void TevTools::setType(const QString& recordsTab) { processSlots().recordsTab = recordsTab; }
QString TevTools::getType() { return processSlots().recordsTab; }

void TevTools::setCityName(const QString& cityName) { processSlots().cityName = cityName; }
QString TevTools::getCityName() { return processSlots().cityName; }

void TevTools::setLatitude(const QString& latitude) { processSlots().latitude = latitude; }
QString TevTools::getLatitude() { return processSlots().latitude; }

void TevTools::setLongitude(const QString& longitude) { processSlots().longitude = longitude; }
QString TevTools::getLongitude() { return processSlots().longitude; }

void TevTools::setOrgName(const QString& orgName) { processSlots().orgName = orgName; }
QString TevTools::getOrgName() { return processSlots().orgName; }

void TevTools::setKmType(const QString& examSubject) { processSlots().examSubject = examSubject; }
QString TevTools::getKmType() { return processSlots().examSubject; }
