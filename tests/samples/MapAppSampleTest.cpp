// The map-app sample: six rows, each handing its task to the outside map application as an address.
#include "ShellFixture.h"

#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/OutsideMapApp.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "samples/MapAppSampleScreen.h"

#include <QUrl>
#include <QUrlQuery>

// A 320×568 screen holds a table of six titled rows, and each row is checked against one expected
// map address.
TEST(MapAppSample, EachRowOpensItsTaskInTheMapApplication) {
    ui::Screen::main().setSize({320, 568});
    auto screen = std::make_shared<MapAppSampleScreen>();
    auto window = ui::Window::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    ASSERT_EQ(screen->titleArray.size(), 6);

    // For each row, the table gives the address path and one query item with its decoded value.
    const struct {
        const char* path;
        const char* key;
        const char* value;
    } expected[] = {
        {"/navi", "destination", "latlng:31.798013,117.290317|name:合肥南站"},
        {"/place/search", "query", "驾校"},
        {"/place/detail", "uid", "65e1ee886c885190f60e77ff"},
        {"/direction", "mode", "walking"},
        {"/direction", "mode", "driving"},
        {"/direction", "mode", "transit"},
    };
    auto table = screen->tableView;
    for (int row = 0; row < 6; ++row) {
        auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textLabel()->text(), screen->titleArray.at(row));
        // Opening "-" first resets the last opened address, so a row that opens nothing fails the
        // scheme check instead of reusing the previous row's address.
        ui::Application::shared().openURL(QStringLiteral("-"));
        ui::TouchSimulator(window).tap(*cell);
        const QUrl opened(ui::Application::shared().lastOpenedURL());
        EXPECT_EQ(opened.scheme(), QStringLiteral("baidumap")) << row;
        EXPECT_EQ(opened.path(), QString::fromLatin1(expected[row].path)) << row;
        const QUrlQuery query(opened);
        // FullyDecoded compares the Chinese text and the "|" separator as plain text, not
        // percent-encoded.
        EXPECT_EQ(query.queryItemValue(QString::fromLatin1(expected[row].key), QUrl::FullyDecoded),
                  QString::fromUtf8(expected[row].value))
            << row;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("src")), QStringLiteral("jiaxiao")) << row;
        // The tap leaves no row selected.
        EXPECT_FALSE(table->indexPathForSelectedRow()) << row;
    }
}

TEST(MapAppSample, AnOptionWithoutAPlaceOrWithAForeignSchemeOpensNothing) {
    // The latitude of 91 lies outside the valid range of ±90.
    ui::MapRouteOption noPlace{
        {{91, 0}, QStringLiteral("?")}, {{31, 117}, QStringLiteral("合肥")}, QStringLiteral("jiaxiao")};
    // Here both places are valid, but the source text carries its own scheme and path.
    ui::MapRouteOption badScheme{{{31, 117}, {}}, {{31.1, 117.1}, {}}, QStringLiteral("javascript:alert(1)//")};
    ui::Application::shared().openURL(QStringLiteral("-"));
    EXPECT_EQ(ui::OutsideMapApp::openNavigation(noPlace), ui::MapOpenResult::OptionInvalid);
    EXPECT_EQ(ui::OutsideMapApp::openRoute(ui::MapRouteMode::Driving, badScheme), ui::MapOpenResult::OptionInvalid);
    // The detail option has an empty uid.
    EXPECT_EQ(ui::OutsideMapApp::openPoiDetail({QString(), QStringLiteral("jiaxiao")}),
              ui::MapOpenResult::OptionInvalid);
    // "-" is still the last opened address, so none of the three calls opened anything.
    EXPECT_EQ(ui::Application::shared().lastOpenedURL(), QStringLiteral("-"));
}
