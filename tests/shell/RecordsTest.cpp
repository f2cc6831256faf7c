// The shared records: each field from the key spelled exactly like it, unknown keys ignored,
// missing keys null, and the few rules of their own.
#include "shell/MainNewsData.h"
#include "shell/core/CoachModel.h"
#include "shell/core/ImageLoadModel.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/KM2Model.h"
#include "shell/core/NewsModel.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/UserModel.h"
#include "shell/core/YuCheRecordModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A pointer to a const getter that returns a QString by reference; every field in the tables below
// is read through one.
template <class Record>
using Getter = const QString& (Record::*)() const;

template <class Record>
struct Field {
    const char* key;
    Getter<Record> get;
};

// A reply object holding every key, each with a value of its own ("<key>-value"), so that a field
// reading the wrong key shows up.
template <class Record>
QJsonObject objectWithEveryKey(const std::vector<Field<Record>>& fields) {
    QJsonObject object;
    // Keys go in exactly as spelled, so "ID" holds "ID-value" and a getter reading "Id" or "id"
    // would come back null.
    for (const auto& field : fields) object.insert(QLatin1String(field.key), QString::fromLatin1(field.key) + "-value");
    return object;
}

template <class Record>
void expectEveryFieldFromItsKey(const Record& record, const std::vector<Field<Record>>& fields) {
    // Each getter is called on the record through ->*, and a failure names the key whose value did
    // not come back.
    for (const auto& field : fields)
        EXPECT_EQ((record.*field.get)(), QString::fromLatin1(field.key) + "-value") << "field " << field.key;
}

template <class Record>
void expectEveryFieldNull(const Record& record, const std::vector<Field<Record>>& fields) {
    // isNull rather than isEmpty: a missing key must leave a null text, which is kept apart from
    // an empty one, as a test below shows.
    for (const auto& field : fields) EXPECT_TRUE((record.*field.get)().isNull()) << "field " << field.key;
}

// Each table pairs a record's getters with the keys they must read; a key missing from a table
// goes unchecked here.
const std::vector<Field<UserModel>> kUserFields = {
    {"BMBiaoID", &UserModel::BMBiaoID},
    {"BirthDay", &UserModel::BirthDay},
    {"Card", &UserModel::Card},
    {"City", &UserModel::City},
    {"CityName", &UserModel::CityName},
    {"CreateDT", &UserModel::CreateDT},
    {"ID", &UserModel::ID},
    {"IFJiaZheng", &UserModel::IFJiaZheng},
    {"IFRegERP", &UserModel::IFRegERP},
    {"JXXueyuanID", &UserModel::JXXueyuanID},
    {"Name", &UserModel::Name},
    {"NickName", &UserModel::NickName},
    {"OrgID", &UserModel::OrgID},
    {"OrgName", &UserModel::OrgName},
    {"ProvinceName", &UserModel::ProvinceName},
    {"Sex", &UserModel::Sex},
    {"Status", &UserModel::Status},
    {"UserName", &UserModel::UserName},
    {"phone", &UserModel::phone},
    {"IFLH", &UserModel::IFLH},
};

// The account table has no password key; the password test below relies on that.
const std::vector<Field<JiaXiaoModel>> kAccountFields = {
    {"Card", &JiaXiaoModel::Card},
    {"ID", &JiaXiaoModel::ID},
    {"JX_OrgName", &JiaXiaoModel::JX_OrgName},
    {"JiaoLianID", &JiaXiaoModel::JiaoLianID},
    {"Mobile", &JiaXiaoModel::Mobile},
    {"Name", &JiaXiaoModel::Name},
    {"OrgID", &JiaXiaoModel::OrgID},
    {"Status", &JiaXiaoModel::Status},
    {"StatusName", &JiaXiaoModel::StatusName},
    {"Type", &JiaXiaoModel::Type},
    {"TypeName", &JiaXiaoModel::TypeName},
    {"UserName", &JiaXiaoModel::UserName},
    {"CityName", &JiaXiaoModel::CityName},
    {"ProvinceName", &JiaXiaoModel::ProvinceName},
};

const std::vector<Field<CoachModel>> kCoachFields = {
    {"CarType", &CoachModel::CarType},
    {"FWShu", &CoachModel::FWShu},
    {"ID", &CoachModel::ID},
    {"JiaoLianID", &CoachModel::JiaoLianID},
    {"JiaoLianName", &CoachModel::JiaoLianName},
    {"Jiaoling", &CoachModel::Jiaoling},
    {"KM", &CoachModel::KM},
    {"OrgID", &CoachModel::OrgID},
    {"PathUrl", &CoachModel::PathUrl},
    {"Pic", &CoachModel::Pic},
    {"UserName", &CoachModel::UserName},
    {"Remark1", &CoachModel::Remark1},
    {"Remark", &CoachModel::Remark},
    {"path", &CoachModel::path},
    {"xingji", &CoachModel::xingji},
};

const std::vector<Field<SchoolModel>> kSchoolFields = {
    {"Address", &SchoolModel::Address}, {"Hots", &SchoolModel::Hots},         {"ID", &SchoolModel::ID},
    {"Logo", &SchoolModel::Logo},       {"Money", &SchoolModel::Money},       {"Name", &SchoolModel::Name},
    {"Path", &SchoolModel::Path},       {"km2money", &SchoolModel::km2money}, {"km3money", &SchoolModel::km3money},
    {"LogoURL", &SchoolModel::LogoURL}, {"plmoney", &SchoolModel::plmoney},
};

const std::vector<Field<KM2Model>> kSubjectCoachFields = {
    {"APDT", &KM2Model::APDT},
    {"BMBiaoID", &KM2Model::BMBiaoID},
    {"CarNo", &KM2Model::CarNo},
    {"ID", &KM2Model::ID},
    {"JiaoLianID", &KM2Model::JiaoLianID},
    {"JiaoLianName", &KM2Model::JiaoLianName},
    {"JiaoLianMobile", &KM2Model::JiaoLianMobile},
    {"OrgID", &KM2Model::OrgID},
    {"Score", &KM2Model::Score},
    {"TGAddress", &KM2Model::TGAddress},
    {"TGDT", &KM2Model::TGDT},
    {"XuLianDi", &KM2Model::XuLianDi},
};

// Every booking field but IFTongyiName and isChecked comes from the reply.
const std::vector<Field<YuCheRecordModel>> kBookingFields = {
    {"CarNo", &YuCheRecordModel::CarNo},
    {"EDT", &YuCheRecordModel::EDT},
    {"ID", &YuCheRecordModel::ID},
    {"IFTo", &YuCheRecordModel::IFTo},
    {"IFTongyi", &YuCheRecordModel::IFTongyi},
    {"JiaoLianID", &YuCheRecordModel::JiaoLianID},
    {"JiaoLianMobile", &YuCheRecordModel::JiaoLianMobile},
    {"JiaoLianName", &YuCheRecordModel::JiaoLianName},
    {"OpDT", &YuCheRecordModel::OpDT},
    {"OrgID", &YuCheRecordModel::OrgID},
    {"Remark", &YuCheRecordModel::Remark},
    {"SDT", &YuCheRecordModel::SDT},
    {"SysRegID", &YuCheRecordModel::SysRegID},
    {"Typename", &YuCheRecordModel::Typename},
    {"YuyueDT", &YuCheRecordModel::YuyueDT},
    {"YuyueMobile", &YuCheRecordModel::YuyueMobile},
    {"YuyueName", &YuCheRecordModel::YuyueName},
    {"type", &YuCheRecordModel::type},
    {"IFJSName", &YuCheRecordModel::IFJSName},
    {"ifjs", &YuCheRecordModel::ifjs},
    {"km", &YuCheRecordModel::km},
};

const std::vector<Field<NewsModel>> kNewsFields = {
    {"ID", &NewsModel::ID},
    {"FBDT", &NewsModel::FBDT},
    {"Title", &NewsModel::Title},
    {"Hots", &NewsModel::Hots},
    {"OrgName", &NewsModel::OrgName},
    {"logo", &NewsModel::logo},
    {"LogoName", &NewsModel::LogoName},
    {"path", &NewsModel::path},
};

const std::vector<Field<ImageLoadModel>> kBannerFields = {
    {"ID", &ImageLoadModel::ID},       {"PIC", &ImageLoadModel::PIC},
    {"PIC2", &ImageLoadModel::PIC2},   {"SubTitle", &ImageLoadModel::SubTitle},
    {"Title", &ImageLoadModel::Title}, {"TuPianURL", &ImageLoadModel::TuPianURL},
};

// Builds the record from an object with every key, then from an empty object, and checks both.
template <class Record, class Build>
void checkRecord(const std::vector<Field<Record>>& fields, Build build) {
    QJsonObject full = objectWithEveryKey(fields);
    // An extra key matching no field must be ignored, and it must not turn up in any field either.
    full.insert(QStringLiteral("NotAField"), QStringLiteral("ignored"));
    expectEveryFieldFromItsKey(*build(full), fields);
    // An empty object must leave every listed field null.
    expectEveryFieldNull(*build(QJsonObject()), fields);
}

}  // namespace

TEST(ShellRecords, EachFieldReadsTheKeySpelledLikeIt) {
    checkRecord(kUserFields, &UserModel::newWithDict);
    checkRecord(kAccountFields, &JiaXiaoModel::newWithDict);
    checkRecord(kCoachFields, &CoachModel::initCoachModel);
    checkRecord(kSchoolFields, &SchoolModel::newWithDict);
    checkRecord(kSubjectCoachFields, &KM2Model::km2WithDict);
    checkRecord(kBookingFields, &YuCheRecordModel::initYueCheModel);
    checkRecord(kNewsFields, &NewsModel::newWithDict);
    checkRecord(kBannerFields, &ImageLoadModel::messageWithDict);
}

TEST(ShellRecords, KeysAreMatchedWithTheirCase) {
    // Each key differs from its field only in case ("status" against "Status", "Phone" against
    // "phone", "id" against "ID"), and none of them is read.
    auto user = UserModel::newWithDict({{"status", "4"}, {"Phone", "13900000000"}, {"id", "7"}});
    EXPECT_TRUE(user->Status().isNull());
    EXPECT_TRUE(user->phone().isNull());
    EXPECT_TRUE(user->ID().isNull());
}

TEST(ShellRecords, AStudentWithoutStatusLearnsNeitherSubject) {
    auto user = UserModel::newWithDict({{"ID", "12"}, {"Name", "王小明"}});
    EXPECT_TRUE(user->Status().isNull());
    EXPECT_EQ(user->Name(), "王小明");
}

TEST(ShellRecords, AnAccountRecordKeepsNoPassword) {
    QJsonObject reply = objectWithEveryKey(kAccountFields);
    // A password with a value of its own; no listed getter may return it. Only the getters in the
    // account table are checked.
    reply.insert(QStringLiteral("PSD"), QStringLiteral("secret-password"));
    auto account = JiaXiaoModel::newWithDict(reply);
    for (const auto& field : kAccountFields) EXPECT_NE((account.get()->*field.get)(), "secret-password") << field.key;
}

TEST(ShellRecords, AnEmptyTextIsKeptAndToldApartFromAMissingKey) {
    // The student's lists treat an absent approval as pending, but not an empty one.
    auto empty = YuCheRecordModel::initYueCheModel({{"IFTongyi", ""}});
    // An empty text sent for the key is kept as empty, not null, while a record built from no keys
    // leaves the field null.
    EXPECT_FALSE(empty->IFTongyi().isNull());
    EXPECT_TRUE(empty->IFTongyi().isEmpty());
    EXPECT_TRUE(YuCheRecordModel::initYueCheModel({})->IFTongyi().isNull());

    auto settled = YuCheRecordModel::initYueCheModel({{"IFTongyi", "1"}, {"ifjs", "1"}});
    EXPECT_EQ(settled->IFTongyi(), "1");
    EXPECT_EQ(settled->ifjs(), "1");
}

TEST(ShellRecords, ABookingStartsUncheckedWhateverTheReplySays) {
    // Whatever isChecked the reply sends, including an empty text, the booking starts at "-1", and
    // IFTongyiName is never read from the reply.
    for (const char* sent : {"0", "1", "-1", ""}) {
        auto booking = YuCheRecordModel::initYueCheModel({{"isChecked", sent}, {"IFTongyiName", "同意"}});
        EXPECT_EQ(booking->isChecked(), "-1") << "reply said " << sent;
        EXPECT_TRUE(booking->IFTongyiName().isNull());
    }
    EXPECT_EQ(YuCheRecordModel::initYueCheModel({})->isChecked(), "-1");
}

TEST(ShellRecords, ValuesThatAreNotTexts) {
    struct Case {
        QJsonValue sent;
        QString kept;  // null: the field stays empty
    };
    // Numbers become text in their shortest form, so 1e20 is kept as "1e+20". Null, true, an
    // object and an array leave the field null.
    const Case cases[] = {
        {QJsonValue(12), "12"},
        {QJsonValue(-3), "-3"},
        {QJsonValue(2.5), "2.5"},
        {QJsonValue(1e20), "1e+20"},
        {QJsonValue(QJsonValue::Null), QString()},
        {QJsonValue(true), QString()},
        {QJsonValue(QJsonObject{{"a", "b"}}), QString()},
        {QJsonValue(QJsonArray{"a"}), QString()},
    };
    for (const Case& c : cases) {
        auto school = SchoolModel::newWithDict({{"ID", c.sent}});
        EXPECT_EQ(school->ID(), c.kept);
        // QString counts null and empty as equal, so null-ness is checked separately for the cases
        // that must stay null.
        EXPECT_EQ(school->ID().isNull(), c.kept.isNull());
    }
}

TEST(ShellRecords, ANewsRowReadsTheClickCountFromItsLeadingDigits) {
    struct Case {
        QJsonValue hots;
        qint32 tapCount;
    };
    // The count is read from the leading digits: a leading space and a sign are taken, the first
    // other character stops the reading, no digits give 0, and counts beyond qint32 are clamped,
    // so "12次" gives 12 and "99999999999" gives the maximum.
    const Case cases[] = {
        {"120", 120},
        {"12次", 12},
        {" 7", 7},
        {"-4", -4},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {QJsonValue(QJsonValue::Undefined), 0},
        {QJsonValue(33), 33},
        {"99999999999", std::numeric_limits<qint32>::max()},
        {"-99999999999", std::numeric_limits<qint32>::min()},
    };
    for (const Case& c : cases) {
        QJsonObject object{{"ID", "n1"}, {"Title", "考试"}, {"OrgName", "驾校"}, {"FBDT", "2015/6/1 8:05:00"}};
        // An undefined value stands for a reply with no Hots key at all.
        if (!c.hots.isUndefined()) object.insert(QStringLiteral("Hots"), c.hots);
        // The row takes its id, title and time from ID, Title and FBDT, and its publish text from
        // OrgName.
        MainNewsData row = MainNewsData::withNews(*NewsModel::newWithDict(object));
        EXPECT_EQ(row.tapCount(), c.tapCount) << c.hots.toString().toStdString();
        EXPECT_EQ(row.id(), "n1");
        EXPECT_EQ(row.title(), "考试");
        EXPECT_EQ(row.publish(), "驾校");
        EXPECT_EQ(row.time(), "2015/6/1 8:05:00");
    }
}
