#pragma once
// The screen prepared for booking a practice companion (booking type "3"). It only lays itself out
// for the small phones; the rest of its properties hold the scene's outlets and wait for the
// service to open. No flow opens it.
//
// The scene "peilianView".
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
}  // namespace ui
class CoachModel;
class YuCheRecordModel;

class PeilianViewController : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "PeilianViewController"; }

    void viewDidLoad() override;
    // On 320-point-wide phones the notice moves left.
    void contraistView();

    std::weak_ptr<ui::LayoutConstraint> peilianLeadingContraist;
    std::weak_ptr<ui::LayoutConstraint> startOrderHContraist;
    std::weak_ptr<ui::Label> selectCityLable;
    std::weak_ptr<ui::Label> selectSchoolLable;
    std::weak_ptr<ui::Label> fwLable;
    std::weak_ptr<ui::Label> xingjiLable;
    std::weak_ptr<ui::TableView> coachTableView;
    std::weak_ptr<ui::TableView> yueCheTableView;
    std::weak_ptr<ui::Button> fwBtn;
    std::weak_ptr<ui::Button> xingjiBtn;
    std::weak_ptr<ui::Button> wangYyBtn;
    std::weak_ptr<ui::Button> lookYyBtn;
    std::weak_ptr<ui::View> yyview;
    std::weak_ptr<ui::View> lookYueCheRecordView;

    QString oprationType, OrgId, orgId, schoolId, sysRegId, clickStatus, cityName, fuwu, xingji;
    QString fwClickStatus, xingjiClickStatus, fwClickStatusIn, xingjiClickStatusIn, fwOrder, xingjiOrder;
    QString coachName, coachId, schoolName, schollID, yuyueMobile, km2money, km3money;
    std::vector<std::shared_ptr<CoachModel>> mSourceData;
    std::vector<std::shared_ptr<YuCheRecordModel>> mDateSource;
    std::vector<QString> imgUrls;
    std::shared_ptr<ui::View> STAlertView;
    std::shared_ptr<ui::View> contentView;
    std::shared_ptr<ui::ImageView> remoteImageView;
};
