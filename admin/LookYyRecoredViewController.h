#pragma once
// The school manager's view of one coach's day ("lookYyRecords"), the content side of the
// manager's slide shell. Four tabs: A the coach's general bookings, B the free bookings, C the
// practice companion (which loads nothing) and D the ratings received. The tab in force is kept
// in TevTools' slot (recordsTab) by the menu button, and every new screen opens on it.
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class TableView;
class View;
}  // namespace ui
class ServiceReply;
class StuPingJiaModel;
class YuCheRecordModel;

class LookYyRecoredViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    static constexpr double rowHeight = 220;
    enum { TabA = 0, TabB = 1, TabC = 2, TabD = 3 };

    static void registerClass();
    const char* className() const override { return "LookYyRecoredViewController"; }

    void setCoachId(const QString& coachId) { m_coachId = coachId; }
    void setDateStr(const QString& dateStr) { m_dateStr = dateStr; }

    void viewDidLoad() override;

    // --- Actions ---
    void clickA();
    void clickB();
    void clickC();
    void clickD();
    // Keeps the tab in force, then opens the school-manager menu.
    void pullLeft();
    void returnMain();
    void handleSwipeFrom(ui::GestureRecognizer* recognizer);

    // --- Internal operations ---
    void initTableView();
    void initView();
    void showCategoryView();
    void showView();
    void setABtnColor();
    void setBBtnColor();
    void setCBtnColor();
    void setDBtnColor();
    void getYy();
    void getStuPj();

    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    // A rating with a long remark grows its row.
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;

    const QString& coachId() const { return m_coachId; }
    const QString& dateStr() const { return m_dateStr; }
    int index() const { return m_index; }
    // The bookings or the ratings of the last reply.
    using Record = std::variant<std::shared_ptr<YuCheRecordModel>, std::shared_ptr<StuPingJiaModel>>;
    const std::vector<Record>& mSourceData() const { return m_mSourceData; }

    std::weak_ptr<ui::Button> generalBtn, freeBtn, peilianBtn, pjBtn;
    std::weak_ptr<ui::Label> aLable, bLable, cLable, dLable;
    std::weak_ptr<ui::View> generalView, freeView, peiLianView, pingJView;
    std::weak_ptr<ui::TableView> tableViewA, tableViewB, tableViewC, tableViewD;
    std::weak_ptr<ui::ImageView> genralYyImg, freeImg, pjImg;
    std::weak_ptr<ui::Label> generalLable, freeLable, pjLable;

private:
    void chooseTab(int tab);
    void colourTab(int tab);
    // Tab A or B: the table shown and the empty state hidden, or the other way round.
    void showBookingsState(int tab, bool hasList);
    void bookingsHandler(const ServiceReply& reply);
    void ratingsHandler(const ServiceReply& reply);
    std::shared_ptr<ui::TableView> tableOf(int tab) const;
    // After a sign-out: the bookings' and ratings' rows go.
    void forgetRows();

    QString m_coachId;
    QString m_dateStr;
    int m_index = 0;
    std::vector<Record> m_mSourceData;
};
