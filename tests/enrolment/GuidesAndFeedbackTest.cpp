// The enrolment guides' list and what each topic shows, and the feedback form: its checks in
// order, the body it sends for a visitor, a student and a school account, and its replies.
#include "ReadingFixture.h"

#include "enrolment/ArticlePage.h"
#include "enrolment/BaoMingDetailController.h"
#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/FaceBackViewController.h"
#include "enrolment/KvTg.h"
#include "enrolment/KvTgCell.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LayoutConstraint.h"
#include "platform/TextView.h"
#include "shell/ViewController.h"
#include "shell/core/SignInStore.h"

#include <QFile>

// Reads the guides' resources from the bundle the reading fixture sets up; no setup of its own.
class Guides : public ReadingFixture {};

TEST_F(Guides, TheListShowsTheTopicsOfTheirPropertyList) {
    auto guides = open<BaoMingXuZhiController>(QStringLiteral("baoMingXuZhi"));
    ASSERT_TRUE(guides);
    auto table = guides->tableView.lock();
    // Row height 80, top inset 20 and a title constraint of 100 are the constants the list sets
    // for the window the fixture opens.
    EXPECT_EQ(table->rowHeight(), 80);
    EXPECT_EQ(table->contentInset().top, 20);
    EXPECT_EQ(guides->bmxzTitleViewHConstraints.lock()->constant(), 100);
    // The seven topic titles in row order; the table must hold exactly this many rows.
    const QStringList titles{"报名条件", "择校指南",   "学车费用",        "体检事项",
                             "学车流程", "作弊与处罚", "报考学车准驾车型"};
    ASSERT_EQ(table->numberOfRowsInSection(0), titles.size());
    for (int row = 0; row < titles.size(); ++row) {
        SCOPED_TRACE(row);
        // Each row's cell must be a KvTgCell; a failed cast gives null and stops this row's
        // checks.
        auto cell = std::dynamic_pointer_cast<KvTgCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->title.lock()->text(), titles.at(row));
        EXPECT_FALSE(cell->desc.lock()->text().isEmpty());
        EXPECT_TRUE(cell->icon.lock()->image()) << "every topic's icon ships with the app";
        // The heading a topic's page shows is the topic's own title.
        EXPECT_EQ(BaoMingDetailController::contentFor(QString::number(row)).heading, titles.at(row));
    }
}

// Topic IDs 0 to 5 each map to a page, and the page numbers are not the ID plus a fixed offset: 2
// maps to 4.html but 3 maps to 6.html.
TEST_F(Guides, EachTopicShowsItsPageOrThePicture) {
    const struct {
        const char* ID;
        const char* page;
    } pages[] = {{"0", "/article/detail/2.html"}, {"1", "/article/detail/3.html"}, {"2", "/article/detail/4.html"},
                 {"3", "/article/detail/6.html"}, {"4", "/article/detail/8.html"}, {"5", "/article/detail/9.html"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.ID);
        const auto content = BaoMingDetailController::contentFor(QString::fromLatin1(p.ID));
        EXPECT_EQ(content.page, QString::fromLatin1(p.page));
        EXPECT_TRUE(content.picture.isEmpty());
        // The page path begins with a slash, so appending it to the bundle folder yields the file
        // inside it.
        EXPECT_TRUE(QFile::exists(ArticlePage::bundleFolder() + content.page));
    }
    // Topic 6 is the one shown as a picture: an empty page and a picture name the app's images
    // resolve.
    const auto classes = BaoMingDetailController::contentFor(QStringLiteral("6"));
    EXPECT_EQ(classes.heading, "报考学车准驾车型");
    EXPECT_TRUE(classes.page.isEmpty());
    EXPECT_EQ(classes.picture, "zhunjiachexing.png");
    EXPECT_TRUE(ui::Image::named(classes.picture)) << "the picture lies among the app's own resources";
    // Any other ID, including an empty and a non-numeric one, leaves the heading null and falls
    // back to topic 0's page.
    for (const char* other : {"7", "12", "", "x"}) {
        SCOPED_TRACE(other);
        const auto content = BaoMingDetailController::contentFor(QString::fromLatin1(other));
        EXPECT_TRUE(content.heading.isNull()) << "the scene's heading stays";
        EXPECT_EQ(content.page, "/article/detail/2.html");
    }
}

// An empty temporary folder becomes the main bundle: with no topics file the list is empty, and a
// zero-byte file in its place still yields no topics rather than a failure.
TEST_F(Guides, WithoutTheirListTheGuidesAreEmpty) {
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    ui::Bundle::setMainPath(bare.path());
    EXPECT_TRUE(KvTg::tgs().empty());
    // Opening for writing creates the file; the temporary QFile closes it at the end of the
    // statement, leaving it empty.
    ASSERT_TRUE(QFile(bare.filePath(QStringLiteral("tgs.plist"))).open(QIODevice::WriteOnly))
        << "an empty, unreadable list";
    EXPECT_TRUE(KvTg::tgs().empty());
}

// Fields are read by key: an unknown key is ignored, a title given as a number reads as null, and
// a missing icon stays null.
TEST_F(Guides, ATopicIsFilledByKey) {
    auto topic = KvTg::tgWithDict(
        QJsonObject{{"title", "学车流程"}, {"icon", "tg_process"}, {"desc", "从报名到领证"}, {"extra", 1}});
    EXPECT_EQ(topic->title(), "学车流程");
    EXPECT_EQ(topic->icon(), "tg_process");
    EXPECT_EQ(topic->desc(), "从报名到领证");
    auto partial = KvTg::tgWithDict(QJsonObject{{"title", 5}});
    EXPECT_TRUE(partial->title().isNull());
    EXPECT_TRUE(partial->icon().isNull());
}

class Feedback : public ReadingFixture {
protected:
    // The scripted server is switched on before the form opens, so anything the form sends reaches
    // m_server.
    std::shared_ptr<FaceBackViewController> openForm() {
        useScriptedServer();
        auto form = open<FaceBackViewController>(QStringLiteral("faceBookStord"));
        return form;
    }

    // The content is a text view, so it is focused by a tap and typed into; the contact is filled
    // directly. An empty string leaves that field untouched.
    void type(const std::shared_ptr<FaceBackViewController>& form, const QString& content, const QString& contact) {
        if (!content.isEmpty()) {
            tap(*form->content.lock());
            ASSERT_TRUE(ui::TouchSimulator::type(content));
        }
        if (!contact.isEmpty()) fill(form->contactWay.lock(), contact);
    }

    void submit(const std::shared_ptr<FaceBackViewController>& form) {
        tap(*buttonTitled(form->view(), QStringLiteral("提交")));
    }
};

// With both fields empty only the content's error shows; once the overlay is gone and content is
// typed, only the contact's error shows. Neither submit reaches the server.
TEST_F(Feedback, TheChecksComeInOrderAndSendNothing) {
    auto form = openForm();
    submit(form);
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 反馈内容不能为空!"})
        << "the text first, though the contact is empty too";
    letOverlaysGo();
    type(form, QStringLiteral("希望增加夜间练车时段"), QString());
    submit(form);
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 联系方式不能为空"});
    EXPECT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0);
}

// The placeholder is a label inside the content view at (3, 3, 200, 20); it hides after one typed
// character and shows again once deleting that character empties the text.
TEST_F(Feedback, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    auto form = openForm();
    auto placeholder = form->label();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->text(), "在此输入反馈意见");
    EXPECT_EQ(placeholder->superview(), form->content.lock());
    EXPECT_EQ(placeholder->frame(), ui::Rect(3, 3, 200, 20));
    EXPECT_EQ(form->content.lock()->cornerRadius(), 10);
    EXPECT_EQ(form->lable_view_horizontal.lock()->constant(), 100);
    EXPECT_FALSE(placeholder->isHidden());
    type(form, QStringLiteral("好"), QString());
    EXPECT_TRUE(placeholder->isHidden());
    form->content.lock()->deleteBackward();
    EXPECT_TRUE(form->content.lock()->text().isEmpty());
    EXPECT_FALSE(placeholder->isHidden());
}

TEST_F(Feedback, TheBodyCarriesTheSignedInUsersId) {
    const struct {
        const char* type;
        const char* id;  // null: nobody signed in
    } cases[] = {{nullptr, nullptr}, {"1", "31"}, {"2", "7"}};
    // Counts requests across the cases: the server is shared by the loop, so the waits are for
    // totals of 1, 2 and 3.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "visitor");
        // Clears the previous case's sign-in, so the visitor case really has nobody signed in.
        SignInStore::clearAll();
        if (c.type) signIn(QString::fromLatin1(c.type), QJsonObject{{"ID", c.id}, {"phone", "13800000001"}});
        // An err "101" refusal keeps the form up; the answer is set again each case before the
        // form opens.
        m_server.answerJson("/App/FeedbackService", R"({"err":"101","msg":"请稍后再试"})");
        auto form = openForm();
        // The content carries a space and double quotes, so the JSON escaping of the body is
        // checked on the round trip.
        type(form, QStringLiteral("教练很耐心 \"赞\""), QStringLiteral("13800000001"));
        submit(form);
        ASSERT_TRUE(waitForRequests(++sent));
        const QJsonObject item = itemsSent(QStringLiteral("/App/FeedbackService"), 1).last();
        // QJsonObject lists its keys sorted, so this compares the key sets: userid appears only
        // when someone is signed in.
        EXPECT_EQ(item.keys(),
                  c.id ? QStringList({"content", "relation", "userid"}) : QStringList({"content", "relation"}));
        EXPECT_EQ(item.value("content").toString(), "教练很耐心 \"赞\"");
        EXPECT_EQ(item.value("relation").toString(), "13800000001");
        if (c.id) EXPECT_EQ(item.value("userid").toString(), QString::fromLatin1(c.id));
        // The body keeps the Part's key order.
        const QByteArray body = m_server.requests().last().body;
        // The parsed object loses key order, so the order is checked on the raw body bytes.
        EXPECT_LT(body.indexOf("\"content\""), body.indexOf("\"relation\""));
        letOverlaysGo();
    }
}

// An err "100" reply shows its msg as a success notice, leaves no progress overlay and presents a
// fresh "mainView" hub over the form rather than dismissing it.
TEST_F(Feedback, ReceivedFeedbackBringsUpANewHub) {
    m_server.answerJson("/App/FeedbackService", R"({"err":"100","msg":"感谢您的反馈"})");
    auto form = openForm();
    type(form, QStringLiteral("界面清楚"), QStringLiteral("qq 10001"));
    submit(form);
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 感谢您的反馈"});
    EXPECT_FALSE(showsProgress());
    auto hub = std::dynamic_pointer_cast<ViewController>(form->presentedViewController());
    ASSERT_TRUE(hub) << "a new hub over the form";
    EXPECT_EQ(hub->sceneIdentifier(), "mainView");
    EXPECT_EQ(m_below->presentedViewController(), form) << "the form stays below the new hub";
}

// Each failing reply shows its notice, presents nothing over the form and keeps the typed content:
// a refusal shows its msg, a refusal without msg shows an empty error, and an empty body shows the
// busy message.
TEST_F(Feedback, ARefusalOrNoReplyKeepsTheForm) {
    const struct {
        const char* name;
        std::function<void(ScriptedServer&)> answer;
        const char* notice;
    } cases[] = {
        {"refused",
         [](ScriptedServer& s) { s.answerJson("/App/FeedbackService", R"({"err":"101","msg":"内容过长"})"); },
         "error: 内容过长"},
        {"refused without msg", [](ScriptedServer& s) { s.answerJson("/App/FeedbackService", R"({"err":"101"})"); },
         "error: "},
        {"no body",
         [](ScriptedServer& s) {
             // A 200 status with an empty body under a JSON content type.
             s.answer("/App/FeedbackService", {200, QByteArray(), "application/json"});
         },
         "error: 网络繁忙，请稍后再试！"},
    };
    // Cumulative request count across the cases, as the server and its log are shared by the loop.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.answer(m_server);
        auto form = openForm();
        type(form, QStringLiteral("建议"), QStringLiteral("13800000001"));
        submit(form);
        ASSERT_TRUE(waitForRequests(++sent));
        EXPECT_EQ(noticesWithKind(), QStringList{QString::fromUtf8(c.notice)});
        EXPECT_EQ(form->presentedViewController(), nullptr);
        EXPECT_EQ(form->content.lock()->text(), "建议");
        letOverlaysGo();
    }
}
