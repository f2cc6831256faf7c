#pragma once
// A coach's review of one day's booking requests of one booking type, in three tabs: pending (0),
// approved (1) and rejected (2). Each tab has its panel, table, select-all button and label; the
// coach ticks rows (or all of them) and approves or rejects them, and the tab's list is loaded
// again. Each tab keeps the list of its own last load, and its table draws only that list: a row
// always stands for the booking it shows, even while another tab's load is on its way or after a
// load failed, so a tick and the decision it sends act on what the coach sees.
//
// The two twins (free bookings "coachFreeCar", general bookings "coachGeneralCar") share all of
// this and differ by a small table (ReviewTwin): their booking type, the names of their outlets
// and actions, their narrow-screen constants and whether they answer a row's deselection.
#include "admin/CoachDayScreen.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "shell/core/ServiceBody.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace ui {
class Button;
class Label;
class LayoutConstraint;
class TableView;
class View;
}  // namespace ui
class JiaXiaoModel;
class ServiceReply;
struct RequestKind;
class YuCheRecordModel;

// The views of one tab.
struct ReviewTab {
    std::shared_ptr<ui::Button> tabButton;
    std::shared_ptr<ui::View> panel;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::Button> selectAllButton;
    std::shared_ptr<ui::Label> selectAllLabel;
};

// What tells the twins apart besides their names.
struct ReviewTwin {
    // The booking type the twin reviews: "2" free, "1" general.
    QString bookingType;
    // Only the general review answers a row's deselection (by the ticks, as a touch does).
    bool answersDeselection = false;
};

class BookingReviewController : public ui::ViewController,
                                public CoachDayScreen,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    enum Tab { Pending = 0, Approved = 1, Rejected = 2 };
    static constexpr double rowHeight = 240;

    // The reviewed day, set before the screen loads.
    void setCurrentTime(const QString& currentTime) override { m_currentTime = currentTime; }

    void viewDidLoad() override;

    // --- Actions (each twin binds them under its own names) ---
    void showPendingTab() { showTab(Pending); }
    void showApprovedTab() { showTab(Approved); }
    void showRejectedTab() { showTab(Rejected); }
    // The select-all buttons of the pending, approved and rejected tab.
    void select1() { selectAllOn(Pending); }
    void select2() { selectAllOn(Approved); }
    void select3() { selectAllOn(Rejected); }
    void approvePending() { approve(Pending); }
    void rejectPending() { reject(Pending); }
    void rejectApproved() { reject(Approved); }
    void approveRejected() { approve(Rejected); }
    // The menu button: opens the coach menu.
    void toLeft();
    // Back to a new hub, presented over the shell.
    void finish();

    // --- Internal operations ---
    void showTab(Tab tab);
    void loadTab(Tab tab);
    void initView();
    // The twin's narrow-screen constants, on screens 320 points wide.
    void contraistView();
    // Resets a tab's select-all: its state, its button's image and its label.
    void initBtnBg(Tab tab, const QString& status);
    // Ticks ("ok") or unticks ("no") every record of the table's tab and reloads the table.
    void selectAll(ui::TableView& table, const QString& setType);
    // The approval's items and the rejection's one item, built from the tab's ticked unsettled
    // records in reverse list order; empty when none is ticked.
    std::vector<std::vector<std::pair<QString, QString>>> getJSonStr(Tab tab) const;
    std::vector<std::pair<QString, QString>> getJsonStr1(Tab tab) const;

    // --- Table ---
    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return rowHeight; }
    void didHighlightRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    void didDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;

    // --- State ---
    const QString& currentTime() const { return m_currentTime; }
    const std::shared_ptr<JiaXiaoModel>& jiaXiaoModel() const { return m_jiaXiaoModel; }
    const QString& clickType() const { return m_clickType; }
    using Records = std::vector<std::shared_ptr<YuCheRecordModel>>;
    // The records of a tab's last load, which its table shows; the shown tab's without a tab.
    const Records& mDateSource(Tab tab) const { return m_mDateSource[tab]; }
    const Records& mDateSource() const { return m_mDateSource[shownTab()]; }
    // The select-all state of a tab: "-1" not all ticked, "0" all ticked.
    const QString& selectStatus(Tab tab) const { return m_selectStatus[tab]; }
    const QString& select1Status() const { return m_selectStatus[Pending]; }
    const QString& select2Status() const { return m_selectStatus[Approved]; }
    const QString& select3Status() const { return m_selectStatus[Rejected]; }

    // The views of a tab, from the twin's outlets.
    virtual ReviewTab reviewTab(Tab tab) const = 0;
    virtual const ReviewTwin& twin() const = 0;

protected:
    // The twin's constraints to set on a 320-point-wide screen, with their values.
    virtual std::vector<std::pair<std::shared_ptr<ui::LayoutConstraint>, double>> narrowConstants() const = 0;

private:
    std::shared_ptr<BookingReviewController> self();
    Tab shownTab() const { return Tab(m_clickType.toInt()); }
    // The tab whose table this is; none for another table.
    int tabOf(const ui::TableView& table) const;
    // The record a row of a table shows; none for a row its tab's list does not hold.
    std::shared_ptr<YuCheRecordModel> recordAt(const ui::TableView& table, int row) const;
    void setSelectAll(Tab tab, bool allTicked);
    // "反选" when the tab's list has records and every one is ticked, else "全选".
    void selectAllFollowsTicks(Tab tab);
    void selectAllOn(Tab tab);
    void approve(Tab tab);
    void reject(Tab tab);
    void sendDecision(const RequestKind& kind, const std::vector<ServiceItem>& items, Tab tab);
    void listHandler(Tab tab, const ServiceReply& reply);
    Records selectedNewestFirst(Tab tab) const;
    // After a sign-out: every tab's rows go, and its select-all with them.
    void forgetRows();

    QString m_currentTime;
    std::shared_ptr<JiaXiaoModel> m_jiaXiaoModel;
    QString m_clickType;
    std::array<Records, 3> m_mDateSource;
    std::array<QString, 3> m_selectStatus;
};
