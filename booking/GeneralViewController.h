#pragma once
// The free booking's first screen: a signed-in student picks a city, a school of that city and
// one of its coaches (sorted by service count or by stars), confirms the choice in a popup and
// goes on to the coach's hour slots. The second tab lists the student's own free bookings and
// deletes pending ones.
//
// The scene "generalViewController"; the opener sets nothing on it. Despite its name it serves
// the free booking, not the general one.
#include "booking/PendingBookingDeletion.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/AnimationDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
}  // namespace ui
class CoachModel;
class ServiceReply;
class YuCheRecordModel;

class GeneralViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::ActionSheetDelegate,
                              public ui::AnimationDelegate {
public:
    static constexpr double rowHeight = 140;

    static void registerClass();
    const char* className() const override { return "GeneralViewController"; }

    void viewDidLoad() override;
    // The signed-in student's identifier and mobile number, when a student is signed in.
    void getLoginUser();

    // The taps on the city and the school label open their sheets.
    void selectCity(ui::GestureRecognizer* sender);
    void selectJx(ui::GestureRecognizer* sender);
    // The answer of both sheets: 1 a city confirmed, 0 closed (city sheet); 2 a school confirmed,
    // 3 closed (school sheet).
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override;

    // Asks for the coaches of the chosen school, in the order of the sort key in use.
    void getCoachDate();
    // The two sort keys: the first tap on a key asks for order "2", the next "1", then "2" again;
    // a tap on the other key drops this one from the request.
    void selectFwOrder();
    void selectXingjiOrder();

    // The tabs.
    void wantYy();
    void lookYy();
    // Asks for the student's own free bookings.
    void findCurrentUserYYrecords();
    // Deletes a booking by its identifier.
    void deleteTableItem(const QString& identifier);

    // The popup confirming the chosen coach.
    void showConfirmDialog();
    void show();
    void cancleAlertAction(ui::Button* sender);
    void hideAlertAction(ui::Button* sender);
    void animationDidStop(ui::Animation& animation, bool finished) override;

    // Puts `text` into `label` over several lines (system font 16, line spacing 10) and sizes the
    // label to fit.
    static void setLableContent(const QString& text, const std::shared_ptr<ui::Label>& label);
    // An empty, clear footer, so that no separators show below the last row.
    static void setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& table);
    // "HH:mm" of a service date-time.
    static QString getTimeStr(const QString& dateTime);
    // The back control.
    void finish();
    // On the narrow phones the sort bar is lower (40 points); the others keep the scene's 44.
    // No flow calls it: the scene's bar fits every phone as it is.
    void contraistH();
    // The plain picture fetch: the picture at `address` into `imageView` on a 200 reply, no
    // picture otherwise. No flow calls it: the coach rows load their photos with the image loader.
    void getPictureFromServer(const QString& address, const std::shared_ptr<ui::ImageView>& imageView);

    // Both tables.
    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    ui::TableViewCell::EditingStyle editingStyleForRowAtIndexPath(ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style,
                            const ui::IndexPath& indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView& table,
                                                              const ui::IndexPath& indexPath) override;
    void willBeginEditingRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {}
    void didEndEditingRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {}

    // "1" while the chooser tab shows, "2" while the own bookings show.
    QString oprationType;
    // "0" the chooser tab is active, "1" the own bookings.
    QString clickStatus;
    // The city with "市" after it.
    QString cityName;
    // The chosen school: orgId is sent, schollID handed to the slot screen.
    QString orgId, schollID, schoolName, km2money, km3money;
    QString sysRegId, yuyueMobile;
    // The coach row tapped last.
    QString coachId, coachName;
    // Per sort key: "-1" not in use, "0" in use; its arrow ("-1" order "2", "0" order "1"); the
    // order sent ("-1" none).
    QString fwClickStatus, xingjiClickStatus, fwClickStatusIn, xingjiClickStatusIn, fwOrder, xingjiOrder;
    std::vector<std::shared_ptr<CoachModel>> mSourceData;
    std::vector<std::shared_ptr<YuCheRecordModel>> mDateSource;
    std::shared_ptr<ui::View> STAlertView;
    std::shared_ptr<ui::View> contentView;

    std::weak_ptr<ui::Label> selectCityLable;
    std::weak_ptr<ui::Label> selectSchoolLable;
    std::weak_ptr<ui::TableView> coachTableView;
    std::weak_ptr<ui::Button> fwBtn;
    std::weak_ptr<ui::Label> fwLable;
    std::weak_ptr<ui::Button> xingjiBtn;
    std::weak_ptr<ui::Label> xingjiLable;
    std::weak_ptr<ui::LayoutConstraint> sortBarHContraist;
    std::weak_ptr<ui::View> yyview;
    std::weak_ptr<ui::View> lookYueCheRecordView;
    std::weak_ptr<ui::TableView> yueCheTableView;
    std::weak_ptr<ui::Button> wangYyBtn;
    std::weak_ptr<ui::Button> lookYyBtn;

private:
    struct SortKey {
        QString& clickStatus;
        QString& clickStatusIn;
        QString& order;
        std::weak_ptr<ui::Button> button;
        std::weak_ptr<ui::Label> caption;
    };
    SortKey fwKey() { return {fwClickStatus, fwClickStatusIn, fwOrder, fwBtn, fwLable}; }
    SortKey xingjiKey() { return {xingjiClickStatus, xingjiClickStatusIn, xingjiOrder, xingjiBtn, xingjiLable}; }
    void tapSortKey(SortKey key, SortKey other);
    void colourTabs(const std::shared_ptr<ui::Button>& active, const std::shared_ptr<ui::Button>& inactive);
    std::shared_ptr<GeneralViewController> self();

    void coachListHandler(const ServiceReply& reply);
    void ownBookingsHandler(const ServiceReply& reply);

    // The booking whose row the student has just swiped away, until the service answers.
    PendingBookingDeletion m_deletion;
};
