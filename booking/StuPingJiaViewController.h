#pragma once
// The student's own ratings: the coach at the top, one row per rating given, ticks to pick
// ratings and cancel them, and the way to the rating form.
//
// The scene "stuPingJiaView"; the opener hands over the student's coach with setKmModel.
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class Label;
class LayoutConstraint;
class TableView;
}  // namespace ui
class KM2Model;
class ServiceReply;
class StuPingJiaModel;

class StuPingJiaViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    static constexpr double rowHeight = 160;

    static void registerClass();
    const char* className() const override { return "StuPingJiaViewController"; }

    const std::shared_ptr<KM2Model>& kmModel() const { return m_kmModel; }
    void setKmModel(std::shared_ptr<KM2Model> kmModel) { m_kmModel = std::move(kmModel); }
    // The ratings shown, in the service's order.
    const std::vector<std::shared_ptr<StuPingJiaModel>>& mSourceData() const { return m_mSourceData; }

    void viewDidLoad() override;
    // On 320-point-wide phones the header is tighter.
    void contraistView();
    // The table, the coach's name, phone and car, then the ratings.
    void initView();
    // Asks for the student's ratings.
    void getPjDate();
    // Cancels the ticked ratings.
    void canclePingJia();
    // The identifiers of the ticked ratings, last ticked row first, joined by ","; "" when none
    // is ticked (and, on an empty list, after the notice "数据出现异常").
    QString getClickIds();
    // Opens the rating form for the coach.
    void pingJiaClickBtn();
    // The back control.
    void returnMain();

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    // A tap ticks a rating or takes its tick away.
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    std::weak_ptr<ui::TableView> pjTableView;
    std::weak_ptr<ui::Label> coachName;
    std::weak_ptr<ui::Label> coachPhone;
    std::weak_ptr<ui::Label> carNo;
    std::weak_ptr<ui::LayoutConstraint> cancleHContraist;
    std::weak_ptr<ui::LayoutConstraint> phoneCarNoHContraist;
    std::weak_ptr<ui::LayoutConstraint> coachPhoneNameHContraist;
    std::weak_ptr<ui::LayoutConstraint> carNoHContraist;

private:
    void ratingListHandler(const ServiceReply& reply);
    void ratingCancelHandler(const ServiceReply& reply);

    std::shared_ptr<KM2Model> m_kmModel;
    std::vector<std::shared_ptr<StuPingJiaModel>> m_mSourceData;
};
