// The mock exams' question banks and the page that carries them.
#include "MockExamPage.h"
#include "MockExamQuestions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Bank {
    const char* name;
    const std::vector<MockExamQuestion>& (*questions)();
};

const Bank banks[] = { { "subject one", subjectOneQuestions }, { "subject four", subjectFourQuestions } };

TEST(MockExamBank, EveryQuestionHasOneRightOptionAndANote)
{
    for (const Bank& bank : banks) {
        SCOPED_TRACE(bank.name);
        const auto& questions = bank.questions();
        EXPECT_GE(questions.size(), 30u) << "enough questions for a varied exam of twenty";
        std::set<std::string> texts;
        for (const MockExamQuestion& q : questions) {
            SCOPED_TRACE(q.text);
            EXPECT_TRUE(texts.insert(q.text).second) << "asked twice";
            EXPECT_TRUE(q.options.size() == 2 || q.options.size() == 4);
            EXPECT_GE(q.answer, 0);
            EXPECT_LT(q.answer, static_cast<int>(q.options.size()));
            EXPECT_EQ(std::set<std::string>(q.options.begin(), q.options.end()).size(), q.options.size()) << "two options alike";
            EXPECT_FALSE(q.note.empty());
        }
    }
}

TEST(MockExamPage, CarriesTheWholeBankAndNoTextCanEndItsScript)
{
    std::vector<MockExamQuestion> bank = subjectOneQuestions();
    bank.push_back({ "</script><b>x</b> 与 \"引号\"", { "正确", "错误" }, 0, "a & b" });
    std::string page = mockExamPage("科目一 <模拟>", bank, 20);
    EXPECT_NE(page.find("<title>科目一 &lt;模拟&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("var LENGTH = 20;"), std::string::npos);
    for (const MockExamQuestion& q : subjectOneQuestions())
        EXPECT_NE(page.find(q.text), std::string::npos) << q.text;
    // One script element: the question's "</script>" is written "<\/script>".
    const std::string open = "<script>", close = "</script>";
    size_t start = page.find(open), end = page.find(close);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(page.find(open, start + 1), std::string::npos);
    EXPECT_NE(page.substr(start, end - start).find("<\\/script><b>x<\\/b>"), std::string::npos);
    EXPECT_EQ(page.find(close, end + 1), std::string::npos);
}

} // namespace
