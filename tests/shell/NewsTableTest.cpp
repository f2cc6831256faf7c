// The hub's news table: what it asks the news service, the rows it makes of the reply (row 0 under
// the banner, then one row of 60 points per news item in the reply's order), the news cells'
// labels, and how it reports replies it cannot use. Replies come from a scripted server, and the
// demo's news from the real jiaxiao-service.
#include "NewsPageFixture.h"

#include "DemoServiceSuite.h"
#include "LoopbackPort.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/MainNewsTBCell.h"
#include "shell/MainNewsTableView.h"
#include "shell/MainNewsTableViewDS.h"
#include "shell/core/ServiceRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The same path serves the scripted answers, the request checks and the direct request to the demo
// service.
const char* const newsPath = "/app/newsservice/";

// Builds a reply body shaped like the service's success reply, with the given items as the news
// list.
QByteArray newsReply(const QJsonArray& items) {
    return QJsonDocument(QJsonObject{{"err", "400"}, {"msg", "获取数据成功"}, {"NewsTitleInfo", items}}).toJson();
}

// Frames go through a view's center and size, so they hold to rounding only.
void expectFrame(const ui::Rect& actual, const ui::Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// Only the ID and title vary. The publisher, clicks and time are fixed, so tests can tell rows
// apart by these two alone.
QJsonObject newsItem(const QString& id, const QString& title) {
    return {{"ID", id}, {"Title", title}, {"OrgName", "安驾驾校"}, {"Hots", "12"}, {"FBDT", "2015/6/1 8:05:00"}};
}

}  // namespace

class NewsTable : public NewsPageFixture {
protected:
    // A table the size of the page, on the window, once its reply has been handled (every reply
    // ends in a notice).
    std::shared_ptr<MainNewsTableView> makeTable() {
        // The notices already shown are counted first. Waiting for the count to grow makes sure
        // the wait ends on this table's own reply and not on an earlier one.
        const qsizetype noticesBefore = notices().size();
        auto table = MainNewsTableView::create(ui::Screen::main().bounds());
        m_window->addSubview(table);
        waitFor([&] { return notices().size() > noticesBefore; }, "the news reply's notice");
        // Layout makes the rows and their cells exist before they are read.
        table->layoutIfNeeded();
        return table;
    }

    static std::vector<double> rowHeights(MainNewsTableView& table) {
        std::vector<double> heights;
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row)
            heights.push_back(table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height());
        return heights;
    }

    // Fails the test and returns null when the row does not hold a news cell. Otherwise the cell
    // is laid out so its label frames are current.
    static std::shared_ptr<MainNewsTBCell> newsCell(MainNewsTableView& table, int row) {
        auto cell =
            std::dynamic_pointer_cast<MainNewsTBCell>(table.cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
        EXPECT_TRUE(cell) << "row " << row << " shows no news cell";
        if (cell) cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(NewsTable, AsksForTheNewsWithOneEmptyItem) {
    m_server.answerJson(newsPath, newsReply({}));
    makeTable();
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, newsPath);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // The request body carries type 4 and a data list holding one empty object.
    EXPECT_EQ(QJsonDocument::fromJson(requests[0].body).object(),
              QJsonObject({{"type", 4}, {"data", QJsonArray{QJsonObject()}}}));
    EXPECT_TRUE(progressMessage().isNull()) << "the news request shows no progress message";
}

TEST_F(NewsTable, ThreeItemsGiveRowZeroUnderTheBannerAndThreeRowsOfSixty) {
    m_server.answerJson(
        newsPath, newsReply({newsItem("101", "科目二新规"), newsItem("102", "夏季练车"), newsItem("103", "考场开放")}));
    // Row 0 is as high as the banner over it: a quarter of the screen.
    const std::pair<ui::Size, double> screens[] = {{{320, 568}, 142}, {{414, 736}, 184}};
    for (const auto& [screen, bannerHeight] : screens) {
        SCOPED_TRACE(screen.height);
        ui::Screen::main().setSize(screen);
        auto table = makeTable();
        EXPECT_EQ(rowHeights(*table), std::vector<double>({bannerHeight, 60, 60, 60}));
        EXPECT_EQ(notices().back(), "数据加载成功");
        EXPECT_EQ(table->separatorStyle(), ui::TableView::SeparatorStyle::None);
        EXPECT_EQ(table->dataSource(), table->mTBDataSource());

        auto slot = table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(slot);
        auto slotCell = std::dynamic_pointer_cast<MainNewsTBCell>(slot);
        // Passes when row 0 is not a news cell at all, or is one without a title label.
        EXPECT_TRUE(!slotCell || !slotCell->title()) << "row 0 is a plain cell without labels";
        QStringList titles, ids;
        for (int row = 1; row <= 3; ++row) {
            auto cell = newsCell(*table, row);
            // newsCell has already failed here. The missing title then shows up again in the list
            // comparison below.
            if (!cell) continue;
            titles << cell->title()->text();
            ids << cell->getID();
        }
        EXPECT_EQ(titles, QStringList({"科目二新规", "夏季练车", "考场开放"}));
        EXPECT_EQ(ids, QStringList({"101", "102", "103"}));
        letOverlaysGo();  // the next table's notice is one like this one
    }
}

// The data source builds a fresh cell each time it is asked, even for the same row twice, and a
// reload builds fresh cells too. The cells are never reused.
TEST_F(NewsTable, EveryRowGetsANewCell) {
    m_server.answerJson(newsPath, newsReply({newsItem("101", "科目二新规"), newsItem("102", "夏季练车")}));
    auto table = makeTable();
    auto dataSource = table->mTBDataSource();
    ASSERT_TRUE(dataSource);
    auto first = dataSource->cellForRowAtIndexPath(*table, ui::IndexPath::forRow(1, 0));
    auto again = dataSource->cellForRowAtIndexPath(*table, ui::IndexPath::forRow(1, 0));
    EXPECT_NE(first, again);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_NE(table->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)), first);
    EXPECT_EQ(newsCell(*table, 2)->getID(), "102") << "a reload still shows each row's own item";
}

TEST_F(NewsTable, RepliesItCannotUse) {
    // An address where nothing listens, so the request fails before any body arrives.
    const QString refusedAddress = addressWithoutServer();
    struct Case {
        const char* name;
        QByteArray body;  // empty: a reply without a body
        bool refused;     // no service at the address
        int rows;
        bool hasDataSource;
        QString notice;
    };
    // Any body that parses as JSON, even one without a usable list, keeps row 0 and the data
    // source and reports success. A body that is not JSON leaves no rows and no data source and
    // gets its own notice. An empty body and a refused connection share one notice.
    const Case cases[] = {
        {"no news list", R"({"err":"400","msg":"获取数据成功"})", false, 1, true, "数据加载成功"},
        {"an empty object", "{}", false, 1, true, "数据加载成功"},
        {"a news list that is no list", R"({"NewsTitleInfo":"none"})", false, 1, true, "数据加载成功"},
        {"JSON that is no object", "[1, 2]", false, 1, true, "数据加载成功"},
        {"no JSON at all", "<html><body>Server Error</body></html>", false, 0, false, "没有取到数据!"},
        {"no body", "", false, 0, false, "网络繁忙，请稍后再试！"},
        {"a refused connection", "", true, 0, false, "网络繁忙，请稍后再试！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig::overrideServiceBaseAddress(c.refused ? refusedAddress : m_server.baseAddress());
        // The answer is registered for the refused case too, where the request never reaches the
        // server.
        m_server.answer(newsPath, {200, c.body});
        auto table = makeTable();
        EXPECT_EQ(table->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(table->mTBDataSource() != nullptr, c.hasDataSource);
        EXPECT_EQ(notices().back(), c.notice);
        if (c.rows == 1) {
            // Row 0 keeps the banner height of the default 320x568 screen: 568 / 4 = 142.
            EXPECT_EQ(rowHeights(*table), std::vector<double>({142}));
        }
        letOverlaysGo();  // the next case's notice may be one like this one
    }
}

TEST_F(NewsTable, NewsCellsShowTitlePublisherClicksAndTime) {
    struct Case {
        QJsonObject item;
        QString title, publish, tapCount, time;
    };
    // A missing OrgName leaves the publisher prefix alone. A missing Hots shows 0. "12次" shows 12,
    // so the leading digits are kept, while a count with no digits shows 0. A missing FBDT leaves
    // the time empty.
    const Case cases[] = {
        {{{"ID", "7"},
          {"Title", "科目二考试新规"},
          {"OrgName", "安驾驾校"},
          {"Hots", "128"},
          {"FBDT", "2015/6/1 8:05:00"}},
         "科目二考试新规",
         "发布者:安驾驾校",
         "点击:128",
         "2015/6/1 8:05:00"},
        {{{"ID", "8"}, {"Title", "无发布者"}}, "无发布者", "发布者:", "点击:0", ""},
        {{{"ID", "9"}, {"Title", "点击数带单位"}, {"Hots", "12次"}}, "点击数带单位", "发布者:", "点击:12", ""},
        {{{"ID", "10"}, {"Title", "点击数不是数"}, {"Hots", "很多"}}, "点击数不是数", "发布者:", "点击:0", ""},
    };
    QJsonArray items;
    for (const Case& c : cases) items.append(c.item);
    m_server.answerJson(newsPath, newsReply(items));
    auto table = makeTable();
    // Four items plus row 0 under the banner.
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    for (int row = 1; row <= 4; ++row) {
        // Row n shows the case n - 1, because row 0 belongs to the banner.
        const Case& c = cases[row - 1];
        SCOPED_TRACE(c.title.toStdString());
        auto cell = newsCell(*table, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->title()->text(), c.title);
        EXPECT_EQ(cell->publish()->text(), c.publish);
        EXPECT_EQ(cell->tapCount()->text(), c.tapCount);
        EXPECT_EQ(cell->time()->text(), c.time);
        EXPECT_EQ(cell->getID(), c.item.value("ID").toString());
    }
}

TEST_F(NewsTable, NewsCellLabelsLookAndLieAsLaidOut) {
    m_server.answerJson(newsPath, newsReply({newsItem("101", "科目二新规")}));
    auto table = makeTable();
    auto cell = newsCell(*table, 1);
    ASSERT_TRUE(cell);
    // On the default 320-wide screen a news cell is 320 by 60.
    ASSERT_EQ(cell->bounds().size, ui::Size({320, 60}));
    struct Expected {
        const char* name;
        std::shared_ptr<ui::Label> label;
        double fontSize;
        ui::Color color;
        ui::TextAlignment alignment;
    };
    const Expected labels[] = {
        {"title", cell->title(), 18, ui::Color::black(), ui::TextAlignment::Left},
        {"publish", cell->publish(), 13, ui::Color::lightGray(), ui::TextAlignment::Left},
        {"tapCount", cell->tapCount(), 13, ui::Color::lightGray(), ui::TextAlignment::Center},
        {"time", cell->time(), 13, ui::Color::lightGray(), ui::TextAlignment::Right},
    };
    for (const Expected& e : labels) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.label);
        EXPECT_EQ(e.label->superview().get(), cell.get()) << "the labels lie on the cell itself";
        EXPECT_EQ(e.label->font(), ui::Font::systemFont(e.fontSize));
        EXPECT_EQ(e.label->textColor(), e.color);
        EXPECT_EQ(e.label->textAlignment(), e.alignment);
    }
    // The title spans the width less 20 points on each side: 320 - 40 = 280.
    expectFrame(cell->title()->frame(), {20, 0, 280, 36});
    for (const auto& label : {cell->publish(), cell->tapCount(), cell->time()}) {
        EXPECT_EQ(label->frame().y(), 30);
        EXPECT_EQ(label->frame().height(), 24);
    }
    // A cell laid out at another size moves its labels with it.
    cell->setFrame(ui::Rect(0, 0, 414, 80));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->time()->frame().maxX(), 414 - 20);
    EXPECT_EQ(cell->time()->frame().y(), 40);
}

TEST_F(NewsTable, TheRowBelowTheTitleShowsDateAndTimeWholeOnEveryPhone) {
    // The demo's longest publisher and the longest date and time a service writes.
    const QJsonObject longest{{"ID", "1"},
                              {"Title", "驾考新规"},
                              {"OrgName", "合肥市驾培协会"},
                              {"Hots", "356"},
                              {"FBDT", "2026/12/14 10:00:00"}};
    const QJsonObject shortPublisher{
        {"ID", "2"}, {"Title", "雨天练车"}, {"OrgName", "安驾驾校"}, {"Hots", "98"}, {"FBDT", "2026/12/8 9:05:00"}};
    m_server.answerJson(newsPath, newsReply({longest, shortPublisher}));
    for (const double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        // Wider screens keep the 375x667 proportions: 375 gives 667, and 414 gives about 736.16.
        ui::Screen::main().setSize({width, width == 320 ? 480.0 : width * 667 / 375});
        auto table = makeTable();
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(row);
            auto cell = newsCell(*table, row);
            ASSERT_TRUE(cell);
            ASSERT_EQ(cell->bounds().width(), width);
            // Where each text of the row is drawn, left to right.
            struct Shown {
                double start, end;
            };
            // Finds where a label's first line is actually drawn from the line width and the
            // alignment. For example, a centered label with midX 160 and a 40-point line spans 140
            // to 180.
            const auto shown = [](const ui::Label& label) {
                const double text = label.lineWidths().at(0);
                const ui::Rect frame = label.frame();
                switch (label.textAlignment()) {
                case ui::TextAlignment::Right: return Shown{frame.maxX() - text, frame.maxX()};
                case ui::TextAlignment::Center: return Shown{frame.midX() - text / 2, frame.midX() + text / 2};
                default: return Shown{frame.minX(), frame.minX() + text};
                }
            };
            // What a label shows, against its whole text.
            const auto lines = [](const ui::Label& label) { return label.lines().join(u'|').toStdString(); };
            const auto whole = [](const ui::Label& label) { return label.text().toStdString(); };
            EXPECT_EQ(lines(*cell->time()), whole(*cell->time())) << "the date and time whole";
            EXPECT_EQ(lines(*cell->tapCount()), whole(*cell->tapCount()));
            const Shown publish = shown(*cell->publish()), count = shown(*cell->tapCount()),
                        time = shown(*cell->time());
            // The row must keep a 20-point margin on each side and an 8-point gap between the
            // drawn texts.
            EXPECT_GE(publish.start, 20);
            EXPECT_GE(count.start, publish.end + 8) << "the click count clear of the publisher";
            EXPECT_GE(time.start, count.end + 8) << "the time clear of the click count";
            EXPECT_LE(time.end, width - 20);
            // The longest publisher, in row 1 on the 320-wide screen, is the only case allowed to
            // be cut.
            if (width > 320 || row == 2) {
                EXPECT_EQ(lines(*cell->publish()), whole(*cell->publish())) << "the publisher whole";
            }
            if (row == 2) {
                // Only the short-publisher row must center its count on the screen, for example at
                // 160 on a 320-wide one.
                EXPECT_DOUBLE_EQ((count.start + count.end) / 2, width / 2) << "the count in the middle";
            }
        }
        // Removed so that the next width's table is alone on the window.
        table->removeFromSuperview();
        letOverlaysGo();
    }
}

TEST_F(NewsTable, TheReplyKeepsTheTableAliveUntilItIsHandled) {
    m_server.answerJson(newsPath, newsReply({newsItem("101", "科目二新规")}));
    // The table is never added to the window or held strongly here. Only the pending request can
    // keep it alive.
    std::weak_ptr<MainNewsTableView> table = MainNewsTableView::create();
    EXPECT_FALSE(table.expired()) << "the request lets its table go before the reply";
    waitFor([&] { return !notices().isEmpty(); }, "the news reply's notice");
    EXPECT_EQ(notices().back(), "数据加载成功") << "the reply reached the table";
    // Runs the queued tasks left after the reply, after which nothing should still own the table.
    ui::RunLoop::main().runPending();
    EXPECT_TRUE(table.expired()) << "the table outlives its handled reply";
}

TEST_F(NewsTable, HeightOfANewsTextInTheSystemFont) {
    auto cell = MainNewsTBCell::create();
    const QString shortText = QStringLiteral("短");
    const QString longText = QString(QStringLiteral("驾校新闻")).repeated(20);
    const double lineHeight = ui::Font::systemFont(16).lineHeight();
    // Height for a 290-point width in a 16-point system font. One short character takes one line.
    EXPECT_DOUBLE_EQ(cell->heigtOfLabelForFromString(shortText, 290, 16), lineHeight);
    // 80 ideographs of 16 points wrap at 290 points into 5 lines of 18 ideographs or fewer.
    EXPECT_DOUBLE_EQ(cell->heigtOfLabelForFromString(longText, 290, 16), 5 * lineHeight);
    // Backgrounds for texts under 30 points high get 40. Taller ones get the label height plus 10.
    EXPECT_EQ(cell->heightContentBackgroundView(shortText), 40) << "under 30 points: 40";
    EXPECT_DOUBLE_EQ(cell->heightContentBackgroundView(longText), 5 * lineHeight + 10);
    EXPECT_EQ(cell->heigtOfLabelForFromString(QStringLiteral("字\n").repeated(2000), 290, 16), 20000);
}

// The demo service: five news items and three banner pictures.
using NewsTableWithService = DemoServiceSuite<NewsTable>;

TEST_F(NewsTableWithService, ShowsTheDemoNewsInTheOrderTheServiceSends) {
    // What the service sends, asked for directly.
    ServiceRequest request(newsPath, 4);
    request.addItem({});
    QJsonArray sent;
    bool answered = false;
    request.send(std::make_shared<int>(0), [&](const ServiceReply& reply) {
        sent = reply.payloadList("NewsTitleInfo");
        answered = true;
    });
    waitFor([&] { return answered; }, "the service's news");
    ASSERT_EQ(sent.size(), 5);

    auto table = makeTable();
    EXPECT_EQ(notices().back(), "数据加载成功");
    // Five demo items plus row 0.
    ASSERT_EQ(table->numberOfRowsInSection(0), 6);
    for (int row = 1; row <= 5; ++row) {
        // Row n is compared with the service's item n - 1, which checks that the table keeps the
        // order the service sent.
        const QJsonObject item = sent[row - 1].toObject();
        auto cell = newsCell(*table, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->getID(), item.value("ID").toString());
        EXPECT_EQ(cell->title()->text(), item.value("Title").toString());
        EXPECT_EQ(cell->publish()->text(), "发布者:" + item.value("OrgName").toString());
        EXPECT_EQ(cell->time()->text(), item.value("FBDT").toString());
    }
}
