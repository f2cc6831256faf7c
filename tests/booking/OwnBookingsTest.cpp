// The general booking's second tab against a scripted server: the own bookings by approval state,
// swipe to delete of pending ones only, the deletion's replies, and what the tabs leave alone.
#include "BookingScreenFixture.h"
#include "BreakingOffServer.h"

#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "platform/View.h"
#include "shell/core/YuCheRecordModel.h"

#include <optional>

namespace {

// The own-bookings list query posts to this path.
const QString listPath = QStringLiteral("/App/YuYueService/");
// Deletion posts to a path that differs from the list path only in the case of its first segment.
// The server answers and counts the two apart.
const QString deletePath = QStringLiteral("/app/YuYueService/");

// Builds one listed booking on a fixed day, running from the full hour to :59. For example, hour 9
// gives "2015/6/2 9:00:00" to "2015/6/2 9:59:00". An Undefined approval leaves IFTongyi out of the
// record entirely.
QJsonObject booking(const QString& id, const QJsonValue& approval, int hour) {
    QJsonObject record{{"ID", id},
                       {"JiaoLianName", "王建国"},
                       {"SDT", QStringLiteral("2015/6/2 %1:00:00").arg(hour)},
                       {"EDT", QStringLiteral("2015/6/2 %1:59:00").arg(hour)}};
    if (!approval.isUndefined()) record.insert("IFTongyi", approval);
    return record;
}

// The list reply carries err "400" and the rows under yuyueInfo.
QByteArray listReply(const QJsonArray& bookings) {
    return QJsonDocument(QJsonObject{{"err", "400"}, {"msg", "获取数据成功"}, {"yuyueInfo", bookings}}).toJson();
}

}  // namespace

class OwnBookings : public BookingScreenFixture {
protected:
    // Opens the general screen on an empty day and waits for its day query. Every test therefore
    // starts on the booking tab with one request already sent.
    void SetUp() override {
        BookingScreenFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        m_server.answerJson(listPath, R"({"err":"1100","Info":[]})");
        m_general = openGeneral();
        EXPECT_TRUE(waitForRequests(m_server, 1));
        letNoticesGo();
    }

    // Opens the tab with these bookings listed.
    void openTab(const QJsonArray& bookings) {
        m_server.answerJson(listPath, listReply(bookings));
        const int before = m_server.requestCount();
        tap(*m_general->lookYyBtn.lock());
        ASSERT_TRUE(waitForRequests(m_server, before + 1));
    }

    std::shared_ptr<ui::TableView> table() const { return m_general->lookYyTable.lock(); }

    // Scrolls the row into view and lays out before asking for its cell. Otherwise a row off the
    // screen would give no cell.
    std::shared_ptr<YueCheRecordCellTableViewCell> row(int index) {
        table()->scrollRectToVisible(table()->rectForRowAtIndexPath(ui::IndexPath::forRow(index, 0)), false);
        m_window->layoutIfNeeded();
        return std::dynamic_pointer_cast<YueCheRecordCellTableViewCell>(
            table()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    QStringList rowIds() const {
        QStringList ids;
        // Reads the screen's data source, so the ids show the rows the table is drawn from.
        for (const auto& record : m_general->mDateSource) ids << record->ID();
        return ids;
    }

    // Swipes the row to the left; the delete button, if the row offers one.
    std::shared_ptr<ui::Button> swipe(int index) {
        auto cell = row(index);
        ui::TouchSimulator(m_window).swipe(*cell, ui::SwipeGestureRecognizer::Left);
        // Null when the row offers no delete button.
        return cell->deleteConfirmationButton();
    }

    ScriptedServer m_server;
    std::shared_ptr<FreedCarViewController> m_general;
};

TEST_F(OwnBookings, TheTabListsTheBookingsWithTheirApproval) {
    // Picks 10:00 before leaving the booking tab, so the last check can show the pick survives the
    // tab switch.
    m_general->clickTenBtn();
    openTab({booking("11", QJsonValue::Undefined, 8), booking("12", " ", 9), booking("13", "1", 10),
             booking("14", "0", 11), booking("15", "2", 12)});
    EXPECT_EQ(m_general->clickStatus, "1");
    EXPECT_EQ(m_general->lookYyBtn.lock()->backgroundColor(), FreedCarViewController::activeTabColor());
    EXPECT_EQ(m_general->wantYyBtn.lock()->backgroundColor(), FreedCarViewController::inactiveTabColor());
    EXPECT_TRUE(m_general->scrollerView.lock()->isHidden());
    EXPECT_FALSE(m_general->lookYyView.lock()->isHidden());
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 获取数据成功"});
    letNoticesGo();

    const auto request = m_server.requests().last();
    EXPECT_EQ(request.path, listPath);
    // The list query's type is the number 4. Its item carries orgid, SysRegId and the string type
    // "1".
    EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(4));
    EXPECT_EQ(firstItem(request), (QJsonObject{{"orgid", "1"}, {"SysRegId", "1"}, {"type", "1"}}));

    ASSERT_EQ(table()->numberOfRowsInSection(0), 5);
    // The status follows IFTongyi: missing or " " reads 待审核, "1" reads 同意, "0" reads 拒绝, and "2"
    // leaves the label empty.
    const QStringList statuses{"待审核", "待审核", "同意", "拒绝", ""};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        auto cell = row(index);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "yueCheRecordCell");
        EXPECT_EQ(cell->coachNameLable.lock()->text(), "王建国");
        EXPECT_EQ(cell->coastLable.lock()->text(), "待定");
        EXPECT_EQ(cell->statusLable.lock()->text(), statuses[index]);
        // The date shows SDT, then "-", then EDT's hour padded to two digits with ":59". Hour 8
        // gives "2015/6/2 8:00:00-08:59".
        EXPECT_EQ(cell->yueCheDate.lock()->text(),
                  QStringLiteral("2015/6/2 %1:00:00-%2:59").arg(8 + index).arg(8 + index, 2, 10, QLatin1Char('0')));
    }

    // Only the pending rows offer the delete button.
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        auto button = swipe(index);
        // Only rows 0 and 1, the two pending bookings, give a delete button.
        EXPECT_EQ(bool(button), index < 2);
        if (button) {
            EXPECT_EQ(button->currentTitle(), "删除");
        }
        // Dismisses the button so the next swipe starts from a row at rest.
        tap(*m_general->lookYyView.lock());  // puts the button away
    }

    // Back on the booking page nothing reloaded and the pick stayed.
    const int sent = m_server.requestCount();
    tap(*m_general->wantYyBtn.lock());
    EXPECT_FALSE(m_general->scrollerView.lock()->isHidden());
    EXPECT_TRUE(m_general->lookYyView.lock()->isHidden());
    EXPECT_EQ(m_general->timeArray, QStringList{"10:00-10:59"});
    EXPECT_EQ(m_server.requestCount(), sent);
}

TEST_F(OwnBookings, AnEmptyListAndFailedLoads) {
    // An empty list shows no rows and is still a success.
    openTab({});
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 获取数据成功"});
    letNoticesGo();
    tap(*m_general->wantYyBtn.lock());

    openTab({booking("21", " ", 8), booking("22", "1", 9)});
    letNoticesGo();
    struct Case {
        ScriptedServer::Answer reply;
        QString notice;
    };
    const Case cases[] = {
        {{200, R"({"err":"401","msg":"x"})"}, "error: 没有查到相应的约车记录"},
        {{200, "not json", "text/plain"}, "error: 没有查到相应的约车记录"},
        {{200, ""}, "error: 联网失败.."},
    };
    // Each case first leaves the tab, so that tapping lookYyBtn loads the list again. An err other
    // than "400" and a body that is not JSON both raise the "no records" notice. An empty body
    // raises the network notice. In all three, the rows listed before stay.
    for (const Case& c : cases) {
        tap(*m_general->wantYyBtn.lock());
        m_server.answer(listPath, c.reply);
        const int before = m_server.requestCount();
        tap(*m_general->lookYyBtn.lock());
        ASSERT_TRUE(waitForRequests(m_server, before + 1));
        EXPECT_EQ(noticesWithKind(), QStringList{c.notice});
        EXPECT_EQ(rowIds(), (QStringList{"21", "22"})) << "the rows shown before stay";
        letNoticesGo();
    }
}

TEST_F(OwnBookings, DeletingAPendingRowTakesItOutAtOnce) {
    openTab({booking("31", " ", 8), booking("32", QJsonValue::Undefined, 9), booking("33", " ", 10)});
    letNoticesGo();
    // The notice checked later is the screen's own text, not the reply's msg: it ends with a
    // full-width mark that msg lacks.
    m_server.answerJson(deletePath, R"({"err":"200","msg":"删除成功"})");
    auto button = swipe(1);
    ASSERT_TRUE(button);
    const int before = m_server.requestCount();
    tap(*button);
    // The row leaves the data source and the table as soon as the button is tapped, before any
    // reply.
    EXPECT_EQ(rowIds(), (QStringList{"31", "33"})) << "before the service answers";
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    ASSERT_TRUE(waitForRequests(m_server, before + 1));
    const auto request = m_server.requests().last();
    EXPECT_EQ(request.path, deletePath);
    EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(2));
    // The delete item's keys are lower case (ids, sysregid), unlike the list query's, and ids
    // holds the removed row's ID.
    EXPECT_EQ(firstItem(request), (QJsonObject{{"ids", "32"}, {"sysregid", "1"}, {"type", "1"}}));
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 删除成功！"});
    // A clear footer view is present after the deletion.
    ASSERT_TRUE(table()->tableFooterView());
    EXPECT_EQ(table()->tableFooterView()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(rowIds(), (QStringList{"31", "33"}));
}

// One deletion is out at a time: a second one asked for meanwhile (the progress message holds taps,
// but a screen may be asked in other ways) sends nothing and leaves its row listed, and the first
// one's reply still finds its own row.
TEST_F(OwnBookings, ASecondDeletionWhileOneIsOutLeavesItsRowListed) {
    openTab({booking("51", " ", 8), booking("52", " ", 9), booking("53", " ", 10)});
    letNoticesGo();
    m_server.answerJson(deletePath, R"({"err":"200","msg":"删除成功"})");
    // Holds the delete reply back, so the first deletion is still out when the second is asked
    // for.
    m_server.holdReplies();
    auto button = swipe(1);
    ASSERT_TRUE(button);
    const int before = m_server.requestCount();
    tap(*button);
    ASSERT_TRUE(m_server.awaitRequests(before + 1));
    // Calls the table's delete callback directly, without the tap the progress message would hold.
    // Row 51 stays, so only 52 is gone.
    m_general->commitEditingStyle(*table(), ui::TableViewCell::EditingStyle::Delete, ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(rowIds(), (QStringList{"51", "53"}));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    m_server.releaseReplies();
    // Waits for the held reply and its handling to finish. The reply removes nothing more, and
    // only one delete request was ever sent.
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), before + 1) << "the second deletion was never sent";
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 删除成功！"});
    EXPECT_EQ(rowIds(), (QStringList{"51", "53"}));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
}

// A deletion that may not have been carried out (the busy guard stops a reply without body and one
// whose connection broke off, even after a "200") puts its row back where it was.
TEST_F(OwnBookings, ALostDeletionBringsTheRowBack) {
    // Two ways a deletion can end without a usable reply: an empty body, or a BreakingOffServer
    // that answers with the success body and then breaks the connection.
    struct Case {
        const char* name;
        ScriptedServer::Answer reply;
        bool breaksOff = false;
    };
    const Case cases[] = {
        {"no body", {200, ""}},
        {"broken off after a success", {200, R"({"err":"200","msg":"删除成功"})"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(*m_general->wantYyBtn.lock());
        openTab({booking("41", " ", 8), booking("42", " ", 9), booking("43", " ", 10)});
        letNoticesGo();
        std::optional<BreakingOffServer> breakingOff;
        if (c.breaksOff) {
            // Sending the delete to the breaking-off server means m_server never sees it, hence
            // the count check below.
            breakingOff.emplace(c.reply.body);
            ASSERT_TRUE(breakingOff->isListening());
            AppConfig::overrideServiceBaseAddress(breakingOff->baseAddress());
        } else {
            m_server.answer(deletePath, c.reply);
        }
        auto button = swipe(1);
        ASSERT_TRUE(button);
        const int before = m_server.requestCount();
        tap(*button);
        EXPECT_EQ(rowIds(), (QStringList{"41", "43"}));
        if (c.breaksOff)
            ASSERT_TRUE(settle());
        else
            ASSERT_TRUE(waitForRequests(m_server, before + 1));
        // Points the app back at m_server, so the next case's list query reaches it.
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        EXPECT_EQ(noticesWithKind(), QStringList{"error: 网络繁忙，请稍后再试！"});
        // The empty-body case adds only the delete request to the count. The broken-off case adds
        // nothing, since its request went elsewhere.
        EXPECT_EQ(m_server.requestCount(), before + (c.breaksOff ? 0 : 1)) << "the list is not asked for again";
        // Row 42 is back at index 1, where it was, and still reads pending.
        EXPECT_EQ(rowIds(), (QStringList{"41", "42", "43"}));
        EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
        EXPECT_EQ(row(1)->statusLable.lock()->text(), "待审核");
        letNoticesGo();
    }
}

// A deletion the service refused (the coach approved the booking meanwhile) says why, in the
// service's words when it gives some, and the list is loaded again: the row shows the booking as
// it is now.
TEST_F(OwnBookings, ARefusedDeletionSaysWhyAndLoadsTheListAgain) {
    // A refused deletion raises the reply's msg when it has one, or the screen's 删除失败！ for a bare
    // code or HTML. The list is then loaded again, and its success notice follows.
    struct Case {
        const char* name;
        QByteArray reply;
        const char* notice;
    };
    const Case cases[] = {
        {"the service's words", R"({"err":"201","msg":"预约已审核,不能删除"})", "error: 预约已审核,不能删除"},
        {"no words", R"({"err":"201"})", "error: 删除失败！"},
        {"not JSON", "<html>error</html>", "error: 删除失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(*m_general->wantYyBtn.lock());
        openTab({booking("41", " ", 8), booking("42", " ", 9), booking("43", " ", 10)});
        letNoticesGo();
        m_server.answerJson(deletePath, c.reply);
        // Both replies are set before the tap, because the delete's reply triggers the list query
        // at once. In the new list, 42 comes back approved.
        m_server.answerJson(listPath,
                            listReply({booking("41", " ", 8), booking("42", "1", 9), booking("43", " ", 10)}));
        auto button = swipe(1);
        ASSERT_TRUE(button);
        const int before = m_server.requestCount();
        tap(*button);
        ASSERT_TRUE(waitForRequests(m_server, before + 2));
        const auto requests = m_server.requests();
        EXPECT_EQ(requests.at(before).path, deletePath);
        EXPECT_EQ(requests.at(before + 1).path, listPath);
        // The reload asks for the own bookings again, with type 4.
        EXPECT_EQ(bodyOf(requests.at(before + 1)).value("type"), QJsonValue(4)) << "the own bookings again";
        EXPECT_EQ(noticesWithKind(), (QStringList{c.notice, "success: 获取数据成功"}));
        EXPECT_EQ(rowIds(), (QStringList{"41", "42", "43"}));
        EXPECT_EQ(row(1)->statusLable.lock()->text(), "同意");
        // Once approved, row 42 no longer offers deletion: its editing style is None.
        EXPECT_EQ(m_general->editingStyleForRowAtIndexPath(*table(), ui::IndexPath::forRow(1, 0)),
                  ui::TableViewCell::EditingStyle::None);
        letNoticesGo();
    }
}
