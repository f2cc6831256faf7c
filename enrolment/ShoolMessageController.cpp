/*
 * Runs the school detail screen. viewDidLoad fills the name, popularity and price from `model`,
 * loads the logo, applies the base heights and the narrow-screen constants, and requests the
 * school's details. The reply handler fills the feature, introduction and remark labels and the
 * phone. It also stores the coordinates and the name in TevTools for MapViewController. fitBlocks
 * grows the text blocks and the scroll content to fit their text, once when the screen appears and
 * again after a reply. A tap on the phone row dials the first number, and a tap on the location
 * row opens the map.
 */
#include "enrolment/ShoolMessageController.h"

#include "enrolment/GrowingTextBlock.h"
#include "enrolment/MapViewController.h"
#include "enrolment/MultilineText.h"
#include "enrolment/SchoolMessageModel.h"
#include "enrolment/Taps.h"
#include "platform/Application.h"
#include "platform/ClassRegistry.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Log.h"
#include "platform/OutsideMapApp.h"
#include "platform/PercentEscaping.h"
#include "platform/ScrollView.h"
#include "platform/WebImage.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceReply.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"
#include "shell/core/WrappingLine.h"

#include <QJsonArray>
#include <QRegularExpression>

void ShoolMessageController::registerClass() {
    UI_REGISTER_CLASS(ShoolMessageController)
    UI_OUTLETS(ShoolMessageController, jxNameLable, hotsLable, priceLable, phoneLable, jxTeseLable, jxJianJIeLable,
               remakContentLable, jxLogo, phone, location, scrollView, teseLableConstraints, jianjieConstraints,
               remakConstant, hotsHConstraints, priceHotsHConstainst, phoneLablePhoneDescHConstraint,
               wybmLableIconHConstraints, titleLeadingHConstrainsts, jxNameHConstraints)
    UI_ACTIONS(ShoolMessageController, finish);
}

void ShoolMessageController::viewDidLoad() {
    // `model` has to be set before the view loads, because it is read here with no check.
    jxNameLable.lock()->setText(model->Name());
    addTap(*phone.lock(), weakAction(*this, &ShoolMessageController::palyPhone));
    addTap(*location.lock(), weakAction(*this, &ShoolMessageController::goMap));
    auto hots = hotsLable.lock();
    hots->setText(QStringLiteral("人气:%1").arg(model->Hots()));
    // The price follows the popularity at a fixed spacing, so the popularity is as wide as its text.
    hots->sizeToFit();
    // A price of "0" reads as negotiable; "3800", for example, shows as "￥ 3800 元".
    priceLable.lock()->setText(model->Money() == QLatin1String("0") ? QStringLiteral("面议")
                                                                    : QStringLiteral("￥ %1 元").arg(model->Money()));
    getJxLogo(*model);
    setConstant();
    // The request goes out after the base heights are set, so a reply that arrives early grows
    // blocks that already start from their base.
    loadJxMessage(model->ID());
    constainstView();
}

void ShoolMessageController::viewDidAppear(bool) {
    fitBlocks();
    scrollView.lock()->setScrollEnabled(true);
}

void ShoolMessageController::setConstant() {
    // Each block starts at its base height; fitBlocks later grows it to its text.
    DeviceSize::setConstants({jianjieConstraints}, jianjieHeight);
    DeviceSize::setConstants({teseLableConstraints}, teseHeight);
    DeviceSize::setConstants({remakConstant}, remarkHeight);
}

void ShoolMessageController::fitPhoneRow() {
    auto row = phone.lock();
    auto numbers = phoneLable.lock();
    // The label's width on this screen.
    view()->layoutIfNeeded();
    // The row's height is its base plus the extra height WrappingLine reports for the numbers at
    // the label's laid-out width.
    const double height = phoneRowHeight + WrappingLine::extraHeight(*numbers, numbers->bounds().width());
    // Only a height constraint found on the row is changed; a row without one keeps its height.
    if (auto pin = ui::LayoutConstraint::on(*row, ui::LayoutConstraint::Attribute::Height))
        pin->setConstant(height);
}

void ShoolMessageController::fitBlocks() {
    fitPhoneRow();
    // fitAll gets the three text labels, each with its height constraint and base height, together
    // with the scroll view and contentHeight.
    GrowingTextBlock::fitAll(*view(),
                             {
                                 {jxTeseLable, {}, teseLableConstraints, 0, teseHeight},
                                 {jxJianJIeLable, {}, jianjieConstraints, 0, jianjieHeight},
                                 {remakContentLable, {}, remakConstant, 0, remarkHeight},
                             },
                             *scrollView.lock(), contentHeight);
}

void ShoolMessageController::constainstView() {
    // Wide screens keep the constants of the scene.
    if (!DeviceSize::current().isNarrow()) return;
    DeviceSize::setConstants({hotsHConstraints}, 1);
    DeviceSize::setConstants({priceHotsHConstainst}, 50);
    DeviceSize::setConstants({phoneLablePhoneDescHConstraint}, 20);
    DeviceSize::setConstants({wybmLableIconHConstraints}, 100);
    DeviceSize::setConstants({jxNameHConstraints}, 150);
    // The title keeps the scene's margins, the same on both sides, so that it stays centred.
}

void ShoolMessageController::getJxLogo(const SchoolModel& school) {
    // The logo address is percent-escaped first, so spaces or non-ASCII characters in it still
    // form a valid address.
    ui::loadImageInto(jxLogo.lock(), ui::addingPercentEscapes(school.LogoURL()));
}

void ShoolMessageController::loadJxMessage(const QString& schoolId) {
    ServiceRequest request(RequestIndex::SchoolDetailRequest());
    request.addItem({{QStringLiteral("Id"), schoolId}});
    // The reply is cleaned of line breaks and tabs before it is read, so it is taken raw here.
    auto self = std::static_pointer_cast<ShoolMessageController>(shared_from_this());
    ui::log(QStringLiteral(">>>> POST %1").arg(request.path()));
    // A failure is only logged; any body, even one from a failed response, still goes to the
    // handler.
    ui::HttpClient::shared().send(request.httpRequest(), [self](const ui::HttpResponse& response) {
        if (response.failed()) ui::log(QStringLiteral(">>>> school detail failed: %1").arg(response.error));
        if (response.hasBody()) self->schoolDetailHandler(*response.body);
    });
}

void ShoolMessageController::schoolDetailHandler(const QByteArray& body) {
    QString text = QString::fromUtf8(body);
    // "\r\n" is removed before the lone "\n", so no line feed is left; a lone carriage return
    // stays in the text.
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    const ServiceReply reply(text.toUtf8());
    // Each OrgInfo entry overwrites model1 and the TevTools slots, so with several entries the
    // last one wins. With no entries, model1 and the slots keep their earlier values.
    for (const QJsonValue& entry : reply.payloadList(QStringLiteral("OrgInfo"))) {
        model1 = SchoolMessageModel::messageWithDict(entry.toObject());
        phoneStr = model1->Tel();
        setLableContent(model1->TeSe(), *jxTeseLable.lock());
        setLableContent(model1->Content(), *jxJianJIeLable.lock());
        setLableContent(model1->Remark(), *remakContentLable.lock());
        phoneLable.lock()->setText(model1->Tel());
        // The service names the coordinates as they are, so each goes to its own slot.
        TevTools::setLatitude(model1->latitude());
        TevTools::setLongitude(model1->longitude());
        TevTools::setOrgName(model1->Name());
    }
    // fitBlocks runs only once some reply has set model1.
    if (model1) fitBlocks();
}

void ShoolMessageController::setLableContent(const QString& text, ui::Label& label) { showMultilineText(label, text); }

bool ShoolMessageController::isDiallable(const QString& number) {
    // The pattern allows an optional leading "+", then digits, parentheses and hyphens, with at
    // least one digit. For example, "(0551)-1234" matches, while "12a" and an empty string do not.
    static const QRegularExpression phoneNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("\\+?[0-9()\\-]*[0-9][0-9()\\-]*")));
    return phoneNumber.match(number).hasMatch();
}

void ShoolMessageController::palyPhone(ui::GestureRecognizer*) {
    // Only the first part returned by getPhoneStr is ever dialled.
    const QStringList parts = TevTools::getPhoneStr(phoneStr);
    // The phone comes from the service: only a phone number is handed to the dialler.
    if (parts.isEmpty() || !isDiallable(parts.first())) {
        OverlayShortcuts::showError(QStringLiteral("没有可拨打的手机号码"));
        return;
    }
    ui::Application::shared().openURL(QStringLiteral("tel://%1").arg(parts.first()));
}

void ShoolMessageController::goMap(ui::GestureRecognizer*) {
    // The map opens only after a detail reply has brought both coordinates; otherwise an error
    // notice is shown.
    if (model1 && !model1->longitude().isEmpty() && !model1->latitude().isEmpty()) {
        jumpMap();
        return;
    }
    OverlayShortcuts::showError(QStringLiteral("经纬度为空，不能正常打开地图"));
}

void ShoolMessageController::jumpMap() {
    // The map screen reads the coordinates that schoolDetailHandler stored in TevTools, not those
    // in model1.
    presentViewController(MapViewController::initWithNibName(QStringLiteral("mapviewController")), true);
}

ui::MapOpenResult ShoolMessageController::openMapPoiNearby() {
    // The search uses the fixed centre and the 3000 radius written here, not the school's
    // coordinates.
    const ui::MapPoiNearbyOption option{
        QStringLiteral("驾校"), {31.820587, 117.227239}, 3000, QStringLiteral("jiaxiao")};
    return ui::OutsideMapApp::openPoiNearby(option);
}

void ShoolMessageController::finish() { dismissViewController(true); }
