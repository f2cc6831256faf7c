#pragma once
// The study record ("stuMessage"): an authenticated student's enrolment and the records of the
// four examination subjects, as five text blocks in a vertical scroll view.
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class Label;
class LayoutConstraint;
class ScrollView;
class View;
}  // namespace ui
class KM2Model;
class KMModel;
class ServiceReply;
class SutModel;
class UserModel;

class StuViewController : public ui::ViewController {
public:
    // The least heights: the scroll view's content, each block and each block's label. A longer
    // text makes its block taller, and the content with it.
    static constexpr double contentHeight = 1600;
    static constexpr double blockHeight = 300;
    static constexpr double labelHeight = 180;

    static void registerClass();
    const char* className() const override { return "StuViewController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void contraistView();
    void setViewHeight();
    // Checks that the stored student is authenticated and asks for the record.
    void findDate();
    // Builds the five blocks; an absent record shows its block's all-"无" text.
    void setViewContent(const std::shared_ptr<KMModel>& km1, const std::shared_ptr<KMModel>& km4,
                        const std::shared_ptr<KM2Model>& km2, const std::shared_ptr<KM2Model>& km3,
                        const std::shared_ptr<SutModel>& stu);
    static void setLableContent(const QString& text, ui::Label& label);
    void retun();

    std::shared_ptr<UserModel> model;

    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<ui::Label> stuLable, KmOneLable, kmtwoLable, kmThreeLable, kmFourLable;
    std::weak_ptr<ui::View> stuMsgView, kmOneView, kmTwo, kmThree, kmFour;
    std::weak_ptr<ui::LayoutConstraint> stuConstraints, kmoneConstrains, kemtwoConstraints, kemThreeConstraints,
        kmfourConstraints;
    std::weak_ptr<ui::LayoutConstraint> stuMessageContentConstraints, kmOneContentConstraint, kmTwoContentConstraint,
        kmThreeContentConstraint, kmFourContentConstraint;
    std::weak_ptr<ui::LayoutConstraint> titleLeftHContrainstH, titleRightHContrainst;

private:
    void studentRecordHandler(const ServiceReply& reply);
    // Lets each block grow to its text and the content to the blocks.
    void fitBlocks();
};
