#pragma once
// The toolbox every screen reaches for: the configured addresses, what the sign-in store says of
// the signed-in user (read through SignInStore), day, time and screen helpers, and the
// process-wide slots through which screens hand values to one another. Class methods only.
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <memory>

namespace ui {
class View;
class ViewController;
}  // namespace ui
class JiaXiaoModel;
class UserModel;

class TevTools {
public:
    TevTools() = delete;

    static double getScreenWidth();
    static double getScreenHeight();
    static double GetStateBarHeight() { return 20.0; }
    static double getScreenBoarder() { return 0.0; }

    // A dictionary or list written as pretty-printed JSON.
    static QString stringTOjson(const QJsonValue& object);

    static QString getURl();
    static QString getNewsDetail();
    static QString getKS();

    // The signed-in student: none unless "type" is "1".
    static std::shared_ptr<UserModel> getUser();
    // Slides a sheet out downwards (0.3 s), removes it 0.3 s later and tells its delegate at once
    // that it was closed (index 0).
    static void cancleView(const std::shared_ptr<ui::View>& view);
    // The stored account record whatever the role; every field null when nothing is stored.
    static std::shared_ptr<JiaXiaoModel> getCoach();

    // Today, "yyyy-MM-dd", in the device's time zone.
    static QString getCurrentDate();
    // The day "yyyy-MM-dd" as the instant that reads as that day 00:00 in UTC (what the date
    // pickers start on); invalid for a text that is not such a day.
    static QDateTime changeStrToDate(const QString& day);
    // The day "yyyy-MM-dd" moved by setFlg days; null for a text that is not such a day.
    static QString getDateStr(const QString& day, int setFlg);

    // The subject chosen for booking: "3" when "kmType1" holds "3", otherwise "2".
    static QString getKm();
    // The subject the student is learning: "2" for Status "4", "3" for Status "5", else "".
    static QString getCurrentKm();
    // "0" not signed in, "1" authenticated student, "2" coach or school account, "3" student not
    // yet authenticated.
    static QString isLogin();

    // Process-wide slots: each holds its object strongly for the life of the process.
    static void setNIVicontroller(const std::shared_ptr<ui::ViewController>& controller);
    static std::shared_ptr<ui::ViewController> getNIVicontroller();
    static void setSlideLayoutViewController(const std::shared_ptr<ui::ViewController>& controller);
    static std::shared_ptr<ui::ViewController> getSlideLayoutViewController();
    static void setSlideMenuViewController(const std::shared_ptr<ui::ViewController>& controller);
    static std::shared_ptr<ui::ViewController> getmenuViewController();
    static void setSlideMenuView1Controller(const std::shared_ptr<ui::ViewController>& controller);
    static std::shared_ptr<ui::ViewController> getmenuView1Controller();
    static void setSlideContentViewController(const std::shared_ptr<ui::ViewController>& controller);
    static std::shared_ptr<ui::ViewController> getSlideContentViewController();
    static void setOrgId(const QString& orgId);
    static QString getOrgID();
    static void setType(const QString& recordsTab);
    static QString getType();

    // The hour and minutes of a service date-time "2015/6/1 8:05:00", as "08:05".
    static QString getTimeStr(const QString& dateTime);
    // The text split at every blank; empty (none) for a null or empty text.
    static QStringList getPhoneStr(const QString& text);

    static void setCityName(const QString& cityName);
    static QString getCityName();
    static void setLatitude(const QString& latitude);
    static QString getLatitude();
    static void setLongitude(const QString& longitude);
    static QString getLongitude();
    static void setOrgName(const QString& orgName);
    static QString getOrgName();
    static void setKmType(const QString& examSubject);
    static QString getKmType();
};
