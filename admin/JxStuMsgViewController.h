#pragma once
// The student roster of a signed-in coach or school account ("JxStuMsgView"), presented by the
// hub. It lists the students enrolled in a range of days, from the first of this month to today
// at first; each end can be picked, and the search button asks again, for the name in the search
// box when one is typed. A coach's request names the school and the coach, a manager's the school.
#include "platform/DatePickerSheetDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class DatePickerSheet;
class GestureRecognizer;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
class TextField;
}  // namespace ui
class ServiceReply;
class StuDate;

class JxStuMsgViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::DatePickerSheetDelegate {
public:
    static constexpr double rowHeight = 140;

    static void registerClass();
    const char* className() const override { return "JxStuMsgViewController"; }

    void viewDidLoad() override;
    void touchesBegan(const ui::Touches& touches) override;

    // --- Actions ---
    void search();
    void finish();

    void constrainstView();
    QString getCurrentDate();
    QString getCurrentMonthFirstDate();
    void selectTime1(ui::GestureRecognizer* sender);
    void selectTime2(ui::GestureRecognizer* sender);
    void findStuDate();
    // A plain GET of a picture into an image view; nothing calls it.
    void getPictureFromServer(const QString& address, const std::shared_ptr<ui::ImageView>& imageView);

    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    void datePickerDidConfirm(ui::DatePickerSheet& picker, const QString& result) override;

    const QString& OrgId() const { return m_OrgId; }
    const QString& roleType() const { return m_roleType; }
    const QString& jiaoLianId() const { return m_jiaoLianId; }
    const QString& startDate() const { return m_startDate; }
    const QString& endTime() const { return m_endTime; }
    const QString& type() const { return m_type; }
    const QString& name() const { return m_name; }
    const std::shared_ptr<ui::DatePickerSheet>& pickview() const { return m_pickview; }
    const std::vector<std::shared_ptr<StuDate>>& mSourceData() const { return m_mSourceData; }

    std::weak_ptr<ui::TableView> dateTableView;
    std::weak_ptr<ui::Label> startTimeLable, endTimeLable;
    std::weak_ptr<ui::TextField> userName;
    std::weak_ptr<ui::LayoutConstraint> titleLeftContrainstH, titleRightContrainstH, stuNameConstraintWidth,
        endTimeLeftContraistH;

private:
    void pickDay(const std::weak_ptr<ui::Label>& label, const QString& type);
    void rosterHandler(const ServiceReply& reply);
    // After a sign-out: the students' rows go.
    void forgetRows();

    QString m_OrgId;
    QString m_roleType;
    QString m_jiaoLianId;
    QString m_startDate;
    QString m_endTime;
    QString m_type;
    QString m_name;
    std::shared_ptr<ui::DatePickerSheet> m_pickview;
    std::vector<std::shared_ptr<StuDate>> m_mSourceData;
};
