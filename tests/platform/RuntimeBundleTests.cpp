/*
 * Checks how a Bundle rooted at a resources folder turns a resource name and type into a file
 * path, how image lookup inside a sub-bundle lets ".png" be left off, and how the main bundle
 * falls back to the "resources" folder beside the program unless a path is set. It also checks
 * PropertyListReader, both directly and through Bundle::readPropertyList. The reader turns plist
 * XML into a QJsonValue: dates become UTC ISO strings and data becomes Base64 text. Any malformed
 * or unreadable input gives null with an error text. The fixture clears the main path after each
 * test so a path set in one test cannot leak into the next.
 */
#include "platform/Bundle.h"
#include "platform/PropertyListReader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using ui::Bundle;
using ui::PropertyListReader;

namespace {

// Every expected path below is this string plus "/" and a relative part, so the checks are exact
// string matches.
const QString kResources = QStringLiteral(TEST_RESOURCES_DIR "/runtime");

class RuntimeBundle : public ::testing::Test {
protected:
    void TearDown() override { Bundle::setMainPath({}); }
    // A fresh bundle for each test; it is separate from the main bundle, which only the third test
    // changes.
    Bundle bundle{kResources};
};

TEST_F(RuntimeBundle, FindsResourcesByNameTypeAndSubfolder) {
    struct Case {
        const char* name;
        const char* type;
        const char* found;  // relative to the bundle, or null when nothing is there
    };
    // The cases show these rules. The type is added as an extension only when one is given. A name
    // that already ends in ".plist" finds nothing when "plist" is also passed as the type. A
    // doubled slash in the name still resolves to the single-slash path. An empty name finds
    // nothing.
    const Case cases[] = {
        {"tgs", "plist", "tgs.plist"},
        {"tgs.plist", "", "tgs.plist"},
        {"assets", "bundle", "assets.bundle"},
        {"assets.bundle/article/detail/168.html", "", "assets.bundle/article/detail/168.html"},
        {"assets.bundle//article/detail/168", "html", "assets.bundle/article/detail/168.html"},
        {"OverlayIcons.bundle/success", "png", "OverlayIcons.bundle/success.png"},
        {"tgs", "", nullptr},
        {"tgs.plist", "plist", nullptr},
        {"ksmjtwoList", "plist", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.type);
        const QString path = bundle.pathForResource(QString::fromUtf8(c.name), QString::fromUtf8(c.type));
        // A found path must equal the bundle path plus the relative part. A missing one must be a
        // null QString, not just an empty one.
        if (c.found)
            EXPECT_EQ(path, kResources + "/" + c.found);
        else
            EXPECT_TRUE(path.isNull()) << path.toStdString();
    }
}

TEST_F(RuntimeBundle, FindsImagesByBareNameOrFileNameInsideSubBundles) {
    // Lookups through the sub-bundle resolve inside its folder, so the names below carry no
    // "OverlayIcons.bundle/" prefix.
    const Bundle icons = bundle.subBundle("OverlayIcons.bundle");
    EXPECT_EQ(icons.pathForImage("success.png"), kResources + "/OverlayIcons.bundle/success.png");
    EXPECT_EQ(icons.pathForImage("error"), kResources + "/OverlayIcons.bundle/error.png");
    EXPECT_EQ(bundle.pathForImage("guide0.jpeg"), kResources + "/guide0.jpeg");
    EXPECT_TRUE(bundle.pathForImage("guide0").isNull());  // only ".png" may be left off
    EXPECT_TRUE(bundle.pathForImage("folder-not-image").isNull());
    EXPECT_TRUE(bundle.pathForImage("").isNull());
}

TEST_F(RuntimeBundle, MainBundleIsTheResourcesFolderBesideTheProgramUnlessSet) {
    // The default main path is applicationDirPath plus "/resources". The last check shows that an
    // empty path brings this default back after kResources was set.
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/resources";
    Bundle::setMainPath({});
    EXPECT_EQ(Bundle::main().bundlePath(), besideProgram);
    Bundle::setMainPath(kResources);
    EXPECT_EQ(Bundle::main().bundlePath(), kResources);
    EXPECT_EQ(Bundle::main().pathForResource("tgs", "plist"), kResources + "/tgs.plist");
    Bundle::setMainPath({});
    EXPECT_EQ(Bundle::main().bundlePath(), besideProgram);
}

TEST(RuntimePropertyList, ReadsEveryValueKind) {
    // The expected object shows how each kind maps. Integers stay exact even past 32 bits
    // (4294967296). The date becomes ISO text ending in Z. Data becomes its Base64 text. Arrays
    // and dicts nest, empty ones included.
    const QJsonObject expected{
        {"title", QString::fromUtf8("报名须知 & \"流程\"")},
        {"empty", ""},
        {"count", -42},
        {"big", 4294967296LL},
        {"price", 12.5},
        {"yes", true},
        {"no", false},
        {"published", "2015-06-01T08:05:00Z"},
        {"icon", QString::fromLatin1(QByteArray("hello world").toBase64())},
        {"rows", QJsonArray{QJsonObject{{"url", "/article/detail/168.html"}}, QJsonArray{}, QJsonObject{}, 7}},
    };
    EXPECT_EQ(Bundle::readPropertyList(kResources + "/all-kinds.plist"), QJsonValue(expected));

    // readPropertyList takes a path straight from pathForResource. The top level of this file is
    // an array of dicts, each with a title.
    const QJsonValue guides = Bundle::readPropertyList(Bundle(kResources).pathForResource("tgs", "plist"));
    ASSERT_TRUE(guides.isArray());
    EXPECT_EQ(guides[0]["title"].toString(), QString::fromUtf8("报名流程"));
}

TEST(RuntimePropertyList, DateInAnotherZoneIsGivenInUtc) {
    // 08:05 at +08:00 is 00:05 UTC: the offset is taken off and the result is written with Z.
    const QJsonValue value = PropertyListReader::parse(R"(<plist><date>2015-06-01T08:05:00+08:00</date></plist>)");
    EXPECT_EQ(value, QJsonValue("2015-06-01T00:05:00Z"));
}

TEST(RuntimePropertyList, MalformedInputGivesNullWithAReason) {
    // Each input breaks one rule. They cover a missing or empty plist root, more than one value or
    // root, an unclosed tag, and dict entries that are not key/value pairs. They also cover stray
    // text or elements inside a value, numbers that do not parse whole (1.5 as an integer, inf as
    // a real), content inside true, an unknown element, an undeclared entity, and text after the
    // root.
    const char* malformed[] = {
        "",
        "<plist>",
        "<plist></plist>",
        "<dict><key>a</key><string>b</string></dict>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><string>a</string></plist><plist/>",
        "<plist><array><string>unclosed</array></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>value without key</string></dict></plist>",
        "<plist><dict><key>a</key><key>b</key></dict></plist>",
        "<plist><array>loose text<string>a</string></array></plist>",
        "<plist><string>a<b/></string></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><integer>1.5</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>twelve</real></plist>",
        "<plist><real>inf</real></plist>",
        "<plist><true>no</true></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><data>!!not base64!!</data></plist>",
        "<plist><set/></plist>",
        "<plist><string>&undeclared;</string></plist>",
        "<plist><string>a</string></plist>trailing text",
    };
    for (const char* xml : malformed) {
        SCOPED_TRACE(xml);
        QString error;
        // parse must both return null and fill error; checking only one of the two would let a
        // half-failed parse pass.
        const QJsonValue value = PropertyListReader::parse(QByteArray(xml), &error);
        EXPECT_TRUE(value.isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RuntimePropertyList, UnreadableFilesGiveNull) {
    // A file that fails to parse and a file that is not there both give null. readFile's error
    // must name the file it failed on.
    EXPECT_TRUE(Bundle::readPropertyList(kResources + "/broken.plist").isNull());
    EXPECT_TRUE(Bundle::readPropertyList(kResources + "/missing.plist").isNull());
    QString error;
    PropertyListReader::readFile(kResources + "/broken.plist", &error);
    EXPECT_TRUE(error.contains("broken.plist")) << error.toStdString();
}

}  // namespace
