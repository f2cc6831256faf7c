#pragma once
// The school picker sheet: it slides in along the bottom of a screen, lists the schools of one
// city on a wheel and hands the chosen school back to the screen that opened it.
//
// Built from the nib "JXView", whose top view is the sheet. The screen that creates it is its
// delegate and hears actionSheet(sheet, 2) when a school is confirmed, 3 when the sheet is
// cancelled; it then reads model(), which is an empty school (no Name) until the list arrives.
// While shown the sheet is held by the screen's view, and while its request is out also by the
// request's completion.
#include "platform/AnimationDelegate.h"
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "platform/View.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class ActionSheetDelegate;
class Button;
class ImageView;
class Label;
class PickerView;
}  // namespace ui
class SchoolModel;
class ServiceReply;

class JXView : public ui::View,
               public ui::PickerViewDataSource,
               public ui::PickerViewDelegate,
               public ui::AnimationDelegate {
public:
    static constexpr int confirmIndex = 2;
    static constexpr int cancelIndex = 3;
    static constexpr double slideDuration = 0.3;
    static constexpr double rowHeight = 40;

    // Enters the class and its outlets and actions for the nib.
    static void registerClass();

    // --- Outlets of the nib "JXView" ---
    std::weak_ptr<ui::PickerView> jxPicker;
    std::weak_ptr<ui::ImageView> jxTitle;
    std::weak_ptr<ui::Label> jxTitleLable;
    std::weak_ptr<ui::Button> jxCancleBtn;
    std::weak_ptr<ui::Button> jxConfirm;

    // Loads the nib, shows `title` and answers `delegate`. Throws ui::LoadError when the nib is
    // missing or its top view is no JXView.
    static std::shared_ptr<JXView> create(const QString& title, std::weak_ptr<ui::ActionSheetDelegate> delegate);
    JXView();
    ~JXView() override;
    const char* className() const override { return "JXView"; }

    std::shared_ptr<ui::ActionSheetDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ui::ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }

    // The city whose schools are listed; null lists the default city's.
    const QString& cityName() const { return m_cityName; }
    void setCityName(const QString& cityName) { m_cityName = cityName; }

    // Slides the sheet in at the bottom of `view` and asks for the schools of the city.
    void showInView(const std::shared_ptr<ui::View>& view, const QString& setCityName);
    // The plain sheet: put at the bottom of `view` at once, without the slide and without a
    // request, so its wheel stays empty until findSchools() is asked.
    void showInView(const std::shared_ptr<ui::View>& view);
    // Asks the service for the city's schools (the default city's for a null one) and fills the
    // wheel when they arrive.
    void findSchools(const QString& city);

    // The buttons: both slide the sheet out and tell the delegate at once, while it is still going.
    void locate(ui::Button* sender);
    void cancel(ui::Button* sender);

    // The school chosen on the wheel; never null, empty until the list arrives.
    const std::shared_ptr<SchoolModel>& model() const { return m_model; }
    void setModel(std::shared_ptr<SchoolModel> model);
    // The schools of the last reply, in the service's order.
    const std::vector<std::shared_ptr<SchoolModel>>& comboBoxDatasource() const { return m_comboBoxDatasource; }
    void setComboBoxDatasource(std::vector<std::shared_ptr<SchoolModel>> schools) {
        m_comboBoxDatasource = std::move(schools);
    }

    // The wheel: one column of school names, 40 points a row.
    int numberOfComponentsInPickerView(ui::PickerView& picker) override;
    int numberOfRowsInComponent(ui::PickerView& picker, int component) override;
    double rowHeightForComponent(ui::PickerView& picker, int component) override;
    QString titleForRow(ui::PickerView& picker, int row, int component) override;
    void didSelectRow(ui::PickerView& picker, int row, int component) override;

    // The slides need no follow-up.
    void animationDidStop(ui::Animation& animation, bool finished) override;

private:
    void schoolsArrived(const ServiceReply& reply);
    void placeAtBottomOf(const std::shared_ptr<ui::View>& view);
    void close(int index);

    std::weak_ptr<ui::ActionSheetDelegate> m_delegate;
    QString m_cityName;
    std::vector<std::shared_ptr<SchoolModel>> m_comboBoxDatasource;
    std::shared_ptr<SchoolModel> m_model;
};
