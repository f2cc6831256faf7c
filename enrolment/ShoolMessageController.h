#pragma once
// A school's detail ("schoolMessage"): name, popularity, price and logo from the directory's
// record, and the special features, introduction, remarks and phone from the school-detail
// request. The phone row dials the school; the map row opens the map screen with the school's pin.
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
enum class MapOpenResult;
class GestureRecognizer;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
}  // namespace ui
class MapViewController;
class SchoolMessageModel;
class SchoolModel;

class ShoolMessageController : public ui::ViewController {
public:
    // The least heights of the scroll view's content and of the three text boxes (special
    // features, introduction, remarks); longer texts make their boxes taller, and the content.
    static constexpr double contentHeight = 1400;
    static constexpr double teseHeight = 300;
    static constexpr double jianjieHeight = 340;
    static constexpr double remarkHeight = 340;
    // The phone row as the scene draws it for one line; more numbers than fit one line wrap, and
    // the row grows under its first line by their height.
    static constexpr double phoneRowHeight = 48;

    static void registerClass();
    const char* className() const override { return "ShoolMessageController"; }

    // The school picked in the directory, handed over before the screen is shown.
    void setModel(std::shared_ptr<SchoolModel> model) { this->model = std::move(model); }
    void setLogoUrl(const QString& logoUrl) { this->logoUrl = logoUrl; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Asks for the school's details; the reply fills the lower labels, the phone and the map slots.
    void loadJxMessage(const QString& schoolId);
    // Loads the school's logo without blocking the screen.
    void getJxLogo(const SchoolModel& school);
    static void setLableContent(const QString& text, ui::Label& label);
    // Dials the first number of the school's phone, when it is a phone number.
    void palyPhone(ui::GestureRecognizer* sender);
    // Opens the map when the school's coordinates are known.
    void goMap(ui::GestureRecognizer* sender);
    void jumpMap();
    // A sample of the map kit's hand-over to the outside map application: a search for driving
    // schools around the centre of 合肥. Nothing calls it; the answer says whether it was handed over.
    ui::MapOpenResult openMapPoiNearby();
    void setConstant();
    void constainstView();
    void finish();

    // Whether a text is something a phone can dial: digits, with "+" in front and the separators
    // that phone numbers carry ("-", brackets).
    static bool isDiallable(const QString& number);

    std::shared_ptr<SchoolModel> model;
    QString logoUrl;
    std::shared_ptr<SchoolMessageModel> model1;
    QString phoneStr;

    std::weak_ptr<ui::Label> jxNameLable, hotsLable, priceLable, phoneLable, jxTeseLable, jxJianJIeLable,
        remakContentLable;
    std::weak_ptr<ui::ImageView> jxLogo;
    std::weak_ptr<ui::View> phone, location;
    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<ui::LayoutConstraint> teseLableConstraints, jianjieConstraints, remakConstant, hotsHConstraints,
        priceHotsHConstainst, phoneLablePhoneDescHConstraint, wybmLableIconHConstraints, titleLeadingHConstrainsts,
        jxNameHConstraints;

private:
    void schoolDetailHandler(const QByteArray& body);
    // Lets the phone row and each text box grow to their texts, and the content to the boxes.
    void fitBlocks();
    void fitPhoneRow();
};
