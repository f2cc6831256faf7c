// Every article page of the "assets" bundle and both mock exams, shown in a real engine view 320
// points wide: nothing sticks out sideways, and the mock exam works through to its score.
#include "ReadingWebFixture.h"

#include "DemoServiceSuite.h"
#include "enrolment/ArticlePage.h"

#include <QDir>
#include <QRegularExpression>

class ArticlePages : public ReadingWebFixture {};

TEST_F(ArticlePages, FitA320PointWideScreenAndUseNothingFromOutside) {
    const QDir folder(ArticlePage::bundleFolder() + QStringLiteral("/article/detail"));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 29) << "the exam tips, the must-read notes and the guides";
    auto webView = ui::WebView::create({0, 0, 320, 480});
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(ArticlePage::load(*webView, QStringLiteral("/article/detail/") + name));
        ASSERT_TRUE(waitForLoad(*webView));
        if (!m_engineView) showAtWidth(*webView, 320);
        ASSERT_TRUE(waitForScript(*webView, "window.innerWidth === 320 && document.readyState === 'complete'"));
        EXPECT_EQ(overflow(*webView), "");
        EXPECT_FALSE(evaluate(*webView, "document.title").isEmpty());
        EXPECT_EQ(evaluate(*webView, "document.querySelectorAll('h1').length"), "1");
        EXPECT_GT(evaluate(*webView, "document.body.innerText.length").toInt(), 300) << "a page worth reading";
        // Self-contained: no style sheet, script, picture or frame from anywhere else.
        EXPECT_EQ(evaluate(*webView, "document.querySelectorAll('link,script,img,iframe').length"), "0");
    }
    m_engineView.reset();  // before the page it shows goes
}

class MockExamPages : public DemoServiceSuite<ReadingWebFixture> {};

TEST_F(MockExamPages, WorkThroughToTheScoreAt320PointsWide) {
    for (const char* path : {"/km1weixin/km1.html", "/km4weixin/km4.html"}) {
        SCOPED_TRACE(path);
        auto webView = ui::WebView::create({0, 0, 320, 480});
        webView->loadRequest(s_service->baseAddress() + path);
        ASSERT_TRUE(waitForLoad(*webView));
        showAtWidth(*webView, 320);
        EXPECT_EQ(overflow(*webView), "") << "the start";

        evaluate(*webView, "document.getElementById('start').click()");
        const int length = evaluate(*webView, "exam.length").toInt();
        EXPECT_EQ(length, 20);
        // Answer every question with its first option, one question at a time.
        for (int i = 0; i < length; ++i) {
            ASSERT_EQ(evaluate(*webView, "document.getElementById('progress').textContent"),
                      QStringLiteral("第 %1 / %2 题").arg(i + 1).arg(length));
            EXPECT_EQ(evaluate(*webView, "document.getElementById('next').disabled"), "true") << "an answer first";
            if (i == 0) EXPECT_EQ(overflow(*webView), "") << "a question";
            evaluate(*webView, "document.querySelector('#options .option').click()");
            evaluate(*webView, "document.getElementById('next').click()");
        }
        ASSERT_FALSE(evaluate(*webView, "document.getElementById('result').classList.contains('hidden')") == "true");
        const int right = evaluate(*webView, "exam.filter(function(q){return q.answer===0;}).length").toInt();
        const QString score = QString::number(qRound(right * 100.0 / length)) + QStringLiteral(" 分");
        EXPECT_EQ(evaluate(*webView, "document.getElementById('score').textContent"), score);
        EXPECT_EQ(evaluate(*webView, "document.getElementById('verdict').textContent"),
                  right * 100 >= 90 * length ? QStringLiteral("合格") : QStringLiteral("不合格"));
        // Every question comes back with its right answer marked, and the missed ones stand out.
        EXPECT_EQ(evaluate(*webView, "document.querySelectorAll('#review .review').length").toInt(), length);
        EXPECT_EQ(evaluate(*webView, "document.querySelectorAll('#review li.right').length").toInt(), length);
        EXPECT_EQ(evaluate(*webView, "document.querySelectorAll('#review .missed').length").toInt(), length - right);
        EXPECT_EQ(overflow(*webView), "") << "the result";
        m_engineView.reset();
    }
}
