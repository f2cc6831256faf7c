/*
 * Shows a signed-in student's study record. On load it sizes the title and the five text blocks,
 * reads the stored sign-in record and, when that record names both an organisation and an
 * enrolment id, asks for the student record. Each of the reply's five lists gives its newest
 * entry, and setViewContent turns each one into a block's text, using an all-"无" text where an
 * entry is missing. The blocks are refitted both after the reply and when the screen appears, so
 * whichever comes last sets the final heights.
 */
#include "enrolment/StuViewController.h"

#include "enrolment/GrowingTextBlock.h"
#include "enrolment/KMModel.h"
#include "enrolment/MultilineText.h"
#include "enrolment/SutModel.h"
#include "platform/ClassRegistry.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ScrollView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/KM2Model.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

#include <QJsonArray>

namespace {

// The record made from the last entry of a list; none for an empty or missing list. Earlier
// entries are older records of the same subject.
template <class Record>
std::shared_ptr<Record> lastRecord(const QJsonObject& data, const char* key,
                                   std::shared_ptr<Record> (*make)(const QJsonObject&)) {
    std::shared_ptr<Record> record;
    // make runs on every entry and each result replaces the one before, so only the last entry's
    // record survives the loop; the earlier ones are built and dropped.
    for (const QJsonValue& entry : data.value(QLatin1String(key)).toArray()) record = make(entry.toObject());
    return record;
}

// placeTitle names the place line: the first subject reads 考试地点 and the fourth reads 地点.
QString examText(const KMModel& km, const QString& placeTitle) {
    // The multi-argument arg fills %1 to %7 in one pass, so a field that itself holds a percent
    // sign and a digit is not substituted again; the score is appended afterwards rather than
    // filled as an eighth placeholder.
    return QStringLiteral("模拟通过时间1: %1 \n 成绩1: %2 \n 成绩2: %3 \n 成绩3: %4 \n 考试时间: %5 \n %6: %7")
        .arg(km.MKDT(), km.Score1(), km.Score2(), km.Score3(), km.KSDT(), placeTitle, km.KSAddress())
        .append(QStringLiteral(" \n 成绩: ") + km.KSScore());
}

QString trainingText(const KM2Model& km) {
    return QStringLiteral(
               "安排时间1: %1 \n 教练姓名: %2 \n 教练手机: %3 \n 车牌号: %4 \n 训练场地: %5 \n 通过时间: %6 \n 地点: "
               "%7 \n 成绩: %8")
        .arg(km.APDT(), km.JiaoLianName(), km.JiaoLianMobile(), km.CarNo(), km.XuLianDi(), km.TGDT(), km.TGAddress(),
             km.Score());
}

}  // namespace

void StuViewController::registerClass() {
    UI_REGISTER_CLASS(StuViewController)
    UI_OUTLETS(StuViewController, scrollView, stuLable, KmOneLable, kmtwoLable, kmThreeLable, kmFourLable, stuMsgView,
               kmOneView, kmTwo, kmThree, kmFour, stuConstraints, kmoneConstrains, kemtwoConstraints,
               kemThreeConstraints, kmfourConstraints, stuMessageContentConstraints, kmOneContentConstraint,
               kmTwoContentConstraint, kmThreeContentConstraint, kmFourContentConstraint, titleLeftHContrainstH,
               titleRightHContrainst)
    UI_ACTIONS(StuViewController, retun);
}

// The constraints get their narrow-screen and least values before the request goes out, so the
// reply's texts are fitted from those starting heights.
void StuViewController::viewDidLoad() {
    contraistView();
    setViewHeight();
    findDate();
}

void StuViewController::viewDidAppear(bool) {
    auto scroll = scrollView.lock();
    // Fitting here as well as after the reply keeps the heights right whether the reply lands
    // before or after the screen appears.
    fitBlocks();
    scroll->setScrollEnabled(true);
    scroll->setUserInteractionEnabled(true);
    scroll->setShowsVerticalScrollIndicator(false);
}

void StuViewController::contraistView() {
    // The title gets less room on the narrow screens, with the same margin on both sides, so that it
    // stays centred.
    if (!DeviceSize::current().isNarrow()) return;
    DeviceSize::setConstants({titleLeftHContrainstH, titleRightHContrainst}, 100);
}

void StuViewController::setViewHeight() {
    // Blocks start at blockHeight (300) and labels at labelHeight (180); fitBlocks lets them grow
    // from these values.
    DeviceSize::setConstants(
        {stuConstraints, kmoneConstrains, kemtwoConstraints, kemThreeConstraints, kmfourConstraints}, blockHeight);
    DeviceSize::setConstants({stuMessageContentConstraints, kmOneContentConstraint, kmTwoContentConstraint,
                              kmThreeContentConstraint, kmFourContentConstraint},
                             labelHeight);
}

void StuViewController::fitBlocks() {
    // Each entry pairs a label with its own height constraint and its block's, plus the least
    // height of each; the scroll view's content starts from contentHeight (1600).
    GrowingTextBlock::fitAll(
        *view(),
        {
            {stuLable, stuMessageContentConstraints, stuConstraints, labelHeight, blockHeight},
            {KmOneLable, kmOneContentConstraint, kmoneConstrains, labelHeight, blockHeight},
            {kmtwoLable, kmTwoContentConstraint, kemtwoConstraints, labelHeight, blockHeight},
            {kmThreeLable, kmThreeContentConstraint, kemThreeConstraints, labelHeight, blockHeight},
            {kmFourLable, kmFourContentConstraint, kmfourConstraints, labelHeight, blockHeight},
        },
        *scrollView.lock(), contentHeight);
}

void StuViewController::findDate() {
    // The stored sign-in record is read afresh; its OrgID and BMBiaoID go into the request, and
    // its OrgName later heads the student block.
    model = UserModel::newWithDict(SignInStore::record());
    // If either id is empty, a notice shows and no request is sent, so setViewContent never runs
    // and the blocks keep their least heights.
    if (model->OrgID().isEmpty() || model->BMBiaoID().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("该用户还未认证.."));
        return;
    }
    ServiceRequest request(RequestIndex::StudentRecordRequest());
    request.addItem({{QStringLiteral("OrgID"), model->OrgID()}, {QStringLiteral("BMBiaoID"), model->BMBiaoID()}});
    auto self = std::static_pointer_cast<StuViewController>(shared_from_this());
    // The handler captures self as a shared pointer, which keeps the controller alive for as long
    // as the request holds the handler.
    request.send(self, [self](const ServiceReply& reply) { self->studentRecordHandler(reply); });
}

void StuViewController::studentRecordHandler(const ServiceReply& reply) {
    // A reply without data is dropped silently, with no notice and no change to the blocks.
    if (!reply.hasData()) return;
    const QJsonObject data = reply.payloadObject(QStringLiteral("data"));
    // km1 and km4 are examinations (KMModel), km2 and km3 trainings (KM2Model), and xuyuan the
    // enrolment.
    auto km4 = lastRecord<KMModel>(data, "km4", &KMModel::kmWithDict);
    auto km1 = lastRecord<KMModel>(data, "km1", &KMModel::kmWithDict);
    auto km3 = lastRecord<KM2Model>(data, "km3", &KM2Model::km2WithDict);
    auto km2 = lastRecord<KM2Model>(data, "km2", &KM2Model::km2WithDict);
    auto stu = lastRecord<SutModel>(data, "xuyuan", &SutModel::messageWithDict);
    // The success notice also shows when every list is empty; in that case all five blocks get
    // their 无 texts.
    OverlayShortcuts::showSuccess(QStringLiteral("学员信息加载完成"));
    setViewContent(km1, km4, km2, km3, stu);
}

void StuViewController::setViewContent(const std::shared_ptr<KMModel>& km1, const std::shared_ptr<KMModel>& setKM4,
                                       const std::shared_ptr<KM2Model>& setKM2, const std::shared_ptr<KM2Model>& setKM3,
                                       const std::shared_ptr<SutModel>& setStu) {
    const QString student =
        setStu
            ? QStringLiteral(
                  "%1 \n 姓名: %2  \n 身份证: %3 \n 手机号: %4  \n 报名时间: %5 \n 缴费时间: %6  \n 学习状态: %7 ")
                  .arg(model->OrgName(), setStu->Name(), setStu->Card(), setStu->phone(), setStu->BMDT(),
                       setStu->JFDT(), setStu->StatusName())
            : QStringLiteral("姓名: 无 \n 身份证: 无 \n 手机号: 无 \n 报名时间: 无 \n 缴费时间: 无 \n 学习状态: 无 ");
    const QString one = km1 ? examText(*km1, QStringLiteral("考试地点")) + QStringLiteral(" ")
                            : QStringLiteral(
                                  "模拟通过时间1: 无 \n 成绩1: 无 \n 成绩2: 无 \n 成绩3: 无 \n 考试时间: 无 \n "
                                  "考试地点: 无 \n 成绩: 无");
    const QString two = setKM2 ? trainingText(*setKM2)
                               : QStringLiteral(
                                     "安排时间1: 无 \n 教练姓名: 无 \n 教练手机: 无 \n 车牌号: 无 \n 训练场地: 无 \n "
                                     "通过时间: 无 \n 地点: 无 \n 成绩: 无");
    const QString three = setKM3 ? trainingText(*setKM3)
                                 : QStringLiteral(
                                       "安排时间1: 无 \n 教练姓名: 无 \n 教练手机: 无 \n 车牌号: 无 \n 训练场地: 无 \n "
                                       "通过时间: 无 \n 地点: 无 \n 成绩:无 ");
    const QString four =
        setKM4
            ? examText(*setKM4, QStringLiteral("地点"))
            : QStringLiteral(
                  "模拟通过时间4: 无 \n 成绩1: 无 \n 成绩2: 无 \n 成绩3: 无 \n 考试时间: 无 \n 地点: 无 \n 成绩: 无");
    // The labels are filled before fitBlocks so that the refit measures the new texts rather than
    // the old ones.
    setLableContent(student, *stuLable.lock());
    setLableContent(one, *KmOneLable.lock());
    setLableContent(two, *kmtwoLable.lock());
    setLableContent(three, *kmThreeLable.lock());
    setLableContent(four, *kmFourLable.lock());
    fitBlocks();
}

void StuViewController::setLableContent(const QString& text, ui::Label& label) {
    // Every block's text is drawn multiline in the 16-point system font.
    showMultilineText(label, text, ui::Font::systemFont(16));
}

void StuViewController::retun() { dismissViewController(true); }
