// The exam-tip and must-read lists, their article screen and the mock-exam screen: the list read
// by list kind and booking subject, the page chosen by row, the exam address by subject, and a
// bundle without lists or pages leaving the screens empty.
#include "ReadingFixture.h"

#include "enrolment/ArticlePage.h"
#include "enrolment/KaoshiMijiViewController.h"
#include "enrolment/MnViewController.h"
#include "enrolment/ksmjCellModel.h"
#include "enrolment/ksmjDetailViewController.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"
#include "platform/WebView.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct ListCase {
    const char* clickType;
    const char* subject;
    const char* title;
    const char* list;
    int rows;  // the pages the article table holds for the list
};

}  // namespace

class ExamTips : public ReadingFixture {};

TEST_F(ExamTips, TheListFollowsTheListKindAndTheBookingSubject) {
    const ListCase cases[] = {
        {"1", "2", "考试秘籍", "ksmjtwoList.plist", 5},
        {"1", "3", "考试秘籍", "ksmjthreeList.plist", 16},
        {"2", "2", "考前必读", "kqbdtwoList.plist", 2},
        {"2", "3", "考前必读", "kqbdthreeList.plist", 3},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.clickType) + "/" + c.subject);
        SignInStore::setBookingSubject(QString::fromLatin1(c.subject));
        auto list = openList(QString::fromLatin1(c.clickType));
        EXPECT_EQ(KaoshiMijiViewController::listName(c.clickType, c.subject), c.list);
        EXPECT_EQ(list->titleLable.lock()->text(), QString::fromUtf8(c.title));
        const QJsonArray titles =
            ui::Bundle::readPropertyList(ui::Bundle::main().pathForResource(QString::fromLatin1(c.list))).toArray();
        ASSERT_EQ(list->mSourceData().size(), titles.size());
        // The list and the page table agree: every row has a page and no page is left without a row.
        EXPECT_EQ(titles.size(), c.rows);
        auto table = list->ksmjTableview.lock();
        ASSERT_EQ(table->numberOfRowsInSection(0), c.rows);
        auto first =
            std::dynamic_pointer_cast<ksmjCellModel>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->contentLable.lock()->text(), titles.at(0).toString());
        EXPECT_EQ(table->rowHeight(), 50);
        // On a 320-point-wide phone the title and the rows take their narrow constants.
        EXPECT_EQ(list->titleHContraist.lock()->constant(), 100);
        EXPECT_EQ(first->imgHContraist.lock()->constant(), 50);
    }
}

TEST_F(ExamTips, AnotherListKindHasNoTitleAndNoRows) {
    auto list = openList(QStringLiteral("3"));
    EXPECT_TRUE(list->mSourceData().isEmpty());
    EXPECT_EQ(list->ksmjTableview.lock()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(list->titleLable.lock()->text(), "考试秘籍") << "the scene's own text stays";
}

TEST_F(ExamTips, ThePageFollowsListKindSubjectAndRow) {
    const struct {
        const char* clickType;
        const char* subject;
        const char* row;
        const char* page;
    } cases[] = {
        {"1", "2", "0", "/article/detail/kefukongju.html"},
        {"1", "2", "4", "/article/detail/pingpanbiaozhun.html"},
        {"2", "3", "0", "/article/detail/pingpanbiaozhun.html"},  // the same page as row 4 above
        {"1", "3", "0", "/article/detail/1616.html"},
        {"1", "3", "7", "/article/detail/169.html"},
        {"1", "3", "15", "/article/detail/161.html"},
        {"2", "2", "1", "/article/detail/hegebiaozhun.html"},
        {"2", "3", "2", "/article/detail/kaochangjingyan.html"},
        {"1", "2", "5", ""},  // beyond the table
        {"1", "3", "16", ""},
        {"2", "2", "-1", ""},
        {"3", "2", "0", ""},  // another list kind
        {"1", "4", "0", ""},  // a subject the lists do not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clickType) + "/" + c.subject + "/" + c.row);
        const QString page = ksmjDetailViewController::pagePath(c.clickType, c.subject, c.row);
        EXPECT_EQ(page, QString::fromLatin1(c.page));
        if (!page.isEmpty()) {
            EXPECT_TRUE(QFileInfo(ArticlePage::bundleFolder() + page).isFile()) << "the bundle holds the page";
        }
    }
}

TEST_F(ExamTips, ARowWithoutAPageShowsItsTitleOverAnEmptyPage) {
    SignInStore::setBookingSubject(QStringLiteral("2"));
    auto article = open<ksmjDetailViewController>(QStringLiteral("ksmjDetailId"));
    ASSERT_TRUE(article);
    // Handed over before loading, as the list does.
    auto fresh = ScenePresenter::instantiate<ksmjDetailViewController>(*m_below, QStringLiteral("ksmjDetailId"));
    fresh->setClickType(QStringLiteral("1"));
    fresh->setTitleStr(QStringLiteral("第六条"));
    fresh->setTitleCoum(QStringLiteral("5"));
    article->presentViewController(fresh, false);
    EXPECT_EQ(fresh->titleLable.lock()->text(), "第六条");
    EXPECT_TRUE(fresh->url().isEmpty());
    EXPECT_FALSE(fresh->webView.lock()->isLoading());
    EXPECT_TRUE(fresh->webView.lock()->requestURL().isEmpty());
}

// A bundle with the scenes, nibs and images but without the lists and the "assets" bundle.
TEST_F(ExamTips, WithoutListsOrPagesTheScreensStayEmpty) {
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    const QDir resources(QStringLiteral(JIAXIAO_RESOURCES_DIR));
    for (const QFileInfo& entry : resources.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.suffix() == QLatin1String("plist") || entry.fileName() == QLatin1String("assets.bundle")) continue;
        ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), bare.filePath(entry.fileName())));
    }
    ui::Bundle::setMainPath(bare.path());
    SignInStore::setBookingSubject(QStringLiteral("3"));

    auto list = openList(QStringLiteral("1"));
    EXPECT_EQ(list->titleLable.lock()->text(), "考试秘籍");
    EXPECT_EQ(list->ksmjTableview.lock()->numberOfRowsInSection(0), 0);

    auto article = ScenePresenter::instantiate<ksmjDetailViewController>(*list, QStringLiteral("ksmjDetailId"));
    article->setClickType(QStringLiteral("1"));
    article->setTitleStr(QStringLiteral("路口左转弯"));
    article->setTitleCoum(QStringLiteral("8"));
    list->presentViewController(article, false);
    EXPECT_EQ(article->url(), "/article/detail/168.html");
    EXPECT_FALSE(article->webView.lock()->isLoading()) << "no page to show";
    EXPECT_TRUE(article->webView.lock()->requestURL().isEmpty());
}
