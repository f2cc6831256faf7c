#pragma once
// The school manager's menu, on the menu side of the slide shell: the chosen day in a date label
// (a tap picks another day) and below it every coach of the manager's school. Choosing a coach,
// or a day once a coach is chosen, opens that coach's day ("lookYyRecords") on the content side.
#include "admin/SlideBaseViewController.h"
#include "admin/SlideMenuClicks.h"
#include "platform/DatePickerSheetDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class DatePickerSheet;
class GestureRecognizer;
class Label;
class TableView;
}  // namespace ui
class CoachModel;
class ServiceReply;

class SlideMenuView1Controller : public SlideBaseViewController,
                                 public SlideMenuClicks,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::DatePickerSheetDelegate {
public:
    static constexpr double rowHeight = 50;
    // The coach table starts enlarged; the first opening of the menu shrinks it to 1.
    static constexpr double startTableScale = 1.25;

    const char* className() const override { return "SlideMenuView1Controller"; }

    void viewDidLoad() override;
    // Scales the coach table and the date label.
    void setScale(double scale) override;

    void initDate();
    void selectTime1(ui::GestureRecognizer* sender);
    void getCoachs();
    void jumpPage();

    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return rowHeight; }
    double heightForHeaderInSection(ui::TableView&, int) override { return 0; }
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    void datePickerDidConfirm(ui::DatePickerSheet& picker, const QString& result) override;

    std::shared_ptr<ui::ViewController> superViewController() const { return m_superViewController.lock(); }
    void setSuperViewController(const std::weak_ptr<ui::ViewController>& hub) { m_superViewController = hub; }
    const std::shared_ptr<ui::DatePickerSheet>& pickview() const { return m_pickview; }
    const QString& startDate() const { return m_startDate; }
    const QString& coachId() const { return m_coachId; }
    const std::vector<std::shared_ptr<CoachModel>>& mDateSource() const { return m_mDateSource; }
    const std::shared_ptr<ui::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<ui::Label>& lable() const { return m_lable; }

private:
    void coachListHandler(const ServiceReply& reply);

    std::weak_ptr<ui::ViewController> m_superViewController;
    std::shared_ptr<ui::DatePickerSheet> m_pickview;
    QString m_startDate;
    QString m_coachId;
    std::vector<std::shared_ptr<CoachModel>> m_mDateSource;
    std::shared_ptr<ui::TableView> m_tableView;
    std::shared_ptr<ui::Label> m_lable;
};
