#pragma once
// The coach's menu, on the menu side of the slide shell: four days from a start day that the
// coach can pick, then three modules. Rows:
//   0 the start day (a tap opens the date picker), 1-3 the next three days,
//   4 "模块功能选择" (a heading), 5 "普通约车", 6 "自由约车", 7 "查看评论".
// Every day or module choice opens the chosen module for the chosen day on the content side.
#include "admin/SlideBaseViewController.h"
#include "admin/SlideMenuClicks.h"
#include "platform/DatePickerSheetDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ui {
class DatePickerSheet;
class TableView;
}  // namespace ui

class SlideMenuViewController : public SlideBaseViewController,
                                public SlideMenuClicks,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::DatePickerSheetDelegate {
public:
    static constexpr double rowHeight = 50;

    const char* className() const override { return "SlideMenuViewController"; }

    void viewDidLoad() override;
    // Scales the menu table only.
    void setScale(double scale) override;

    void initTableDate();
    void getPickTime();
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
    const QString& type() const { return m_type; }
    const QString& timeType() const { return m_timeType; }
    const QString& startDate() const { return m_startDate; }
    const QString& clickDate() const { return m_clickDate; }
    const QStringList& mDateSource() const { return m_mDateSource; }
    const std::shared_ptr<ui::TableView>& tableView() const { return m_tableView; }

private:
    std::weak_ptr<ui::ViewController> m_superViewController;
    std::shared_ptr<ui::DatePickerSheet> m_pickview;
    QString m_type;
    QString m_timeType;
    QString m_startDate;
    QString m_clickDate;
    QStringList m_mDateSource;
    std::shared_ptr<ui::TableView> m_tableView;
};
