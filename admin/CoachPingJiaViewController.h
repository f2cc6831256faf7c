#pragma once
// The ratings the signed-in coach received on one day ("coachPingJia"), a content screen of the
// coach's slide shell opened by the menu's "查看评论". Loaded once, when the view loads.
#include "admin/CoachDayScreen.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class TableView;
}
class ServiceReply;
class StuPingJiaModel;

class CoachPingJiaViewController : public ui::ViewController,
                                   public CoachDayScreen,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    static constexpr double rowHeight = 240;

    static void registerClass();
    const char* className() const override { return "CoachPingJiaViewController"; }

    void setCurrentTime(const QString& currentTime) override { m_currentTime = currentTime; }

    void viewDidLoad() override;
    void initView();
    void getCoachPj();
    // The menu button: opens the coach menu.
    void pullLeft();
    // The home button: a new hub over the shell. ("return" is a C++ keyword.)
    void returnHome();

    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    // A long remark grows its row.
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;

    const QString& currentTime() const { return m_currentTime; }
    const std::vector<std::shared_ptr<StuPingJiaModel>>& mDateSource() const { return m_mDateSource; }

    std::weak_ptr<ui::TableView> lookPjTableview;

private:
    void ratingsHandler(const ServiceReply& reply);
    // After a sign-out: the ratings' rows go.
    void forgetRows();

    QString m_currentTime;
    std::vector<std::shared_ptr<StuPingJiaModel>> m_mDateSource;
};
