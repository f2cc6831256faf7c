// The mock exams' question banks and the page that carries them.
#include "MockExamPage.h"
#include "MockExamQuestions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Pairs a name, which the traces show, with a function that returns its bank by reference; the
// tests call it each time they need the questions.
struct Bank {
    const char* name;
    const std::vector<MockExamQuestion>& (*questions)();
};

// The two banks that the whole-bank tests go through, each under the name a failure reports.
const Bank banks[] = { { "subject one", subjectOneQuestions }, { "subject four", subjectFourQuestions } };

// What is wrong with a bank, one line a fault, so that a failure names the question.
std::vector<std::string> faultsOf(const std::vector<MockExamQuestion>& questions)
{
    // Each fault is a line of its own naming the question's text, so one question can add several
    // lines.
    std::vector<std::string> faults;
    std::set<std::string> texts;
    std::map<int, int> rightLetters;
    int choiceQuestions = 0;
    for (const MockExamQuestion& q : questions) {
        // The set's insert reports false in `.second` for a text already seen, so the second and
        // every later copy each add a fault.
        if (!texts.insert(q.text).second)
            faults.push_back("asked twice: " + q.text);
        // Two options make a true-or-false question, and the vector comparison is ordered: "错误",
        // "正确" is a fault too.
        if (q.options.size() == 2 && q.options != std::vector<std::string> { "正确", "错误" })
            faults.push_back("a true-or-false question without 正确 and 错误: " + q.text);
        if (q.options.size() != 2 && q.options.size() != 4)
            faults.push_back("neither two nor four options: " + q.text);
        // A set of the options shorter than their list means at least two are alike.
        if (std::set<std::string>(q.options.begin(), q.options.end()).size() != q.options.size())
            faults.push_back("two options alike: " + q.text);
        // The answer is an index into the options, so a true-or-false question takes only 0 or 1.
        if (q.answer < 0 || q.answer >= static_cast<int>(q.options.size()))
            faults.push_back("the answer is not one of the options: " + q.text);
        if (q.note.empty())
            faults.push_back("no explanation: " + q.text);
        // Only four-option questions are counted towards the letters' shares; true-or-false
        // answers are left out.
        if (q.options.size() == 4) {
            ++choiceQuestions;
            ++rightLetters[q.answer];
        }
    }
    // A learner who always picks the same letter must not pass on that alone.
    for (const auto& [letter, count] : rightLetters) {
        // "Most" means more than half: of 3 choice questions a letter right in 2 gives 4 > 3, a
        // fault, while of 4 it gives 4 > 4, none.
        if (2 * count > choiceQuestions)
            faults.push_back("option " + std::string(1, static_cast<char>('A' + letter)) + " is right in most choice questions");
    }
    return faults;
}

// Builds a sound four-option question with a note, so a case shows only the one fault it brings.
MockExamQuestion choice(std::string text, int answer, std::string note = "因为")
{
    return { std::move(text), { "甲", "乙", "丙", "丁" }, answer, std::move(note) };
}

// Answer 0 is "正确" with the default options; other options make the true-or-false fault.
MockExamQuestion trueOrFalse(std::string text, std::vector<std::string> options = { "正确", "错误" })
{
    return { std::move(text), std::move(options), 0, "因为" };
}

TEST(MockExamBank, EachCheckFindsItsFaultAlone)
{
    // Answers 0, 1 and 2 each hold one of three choice questions, so no letter reaches most.
    const std::vector<MockExamQuestion> sound { choice("一", 0), choice("二", 1), choice("三", 2), trueOrFalse("四") };
    ASSERT_TRUE(faultsOf(sound).empty());
    struct Case {
        const char* fault;
        std::vector<MockExamQuestion> questions;
    };
    // Cases "一", "一" and answers 1, 1, 2 trace as: a repeated text, and B right in 2 of 3, which
    // gives 4 > 3.
    const Case cases[] = {
        { "asked twice", { choice("一", 0), choice("二", 1), choice("一", 2), trueOrFalse("四") } },
        { "without 正确 and 错误", { choice("一", 0), choice("二", 1), choice("三", 2), trueOrFalse("四", { "对", "错" }) } },
        { "neither two nor four", { choice("一", 0), choice("二", 1), choice("三", 2), { "四", { "甲", "乙", "丙" }, 0, "因为" } } },
        { "two options alike", { choice("一", 0), choice("二", 1), choice("三", 2), { "四", { "甲", "乙", "乙", "丁" }, 3, "因为" } } },
        { "not one of the options", { choice("一", 0), choice("二", 1), choice("三", 4), trueOrFalse("四") } },
        { "not one of the options", { choice("一", 0), choice("二", 1), choice("三", -1), trueOrFalse("四") } },
        { "no explanation", { choice("一", 0), choice("二", 1, ""), choice("三", 2), trueOrFalse("四") } },
        { "option B is right in most", { choice("一", 1), choice("二", 1), choice("三", 2), trueOrFalse("四") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> faults = faultsOf(c.questions);
        // Exactly one fault per case: a check that fired on another case's fault would fail here.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

TEST(MockExamBank, EveryQuestionHasOneRightOptionAndAnExplanation)
{
    for (const Bank& bank : banks) {
        SCOPED_TRACE(bank.name);
        for (const std::string& fault : faultsOf(bank.questions()))
            ADD_FAILURE() << fault;
    }
}

TEST(MockExamBank, HoldsFiveExamsWorthSoASecondTryMostlyBringsNewQuestions)
{
    // An exam draws twenty; with a hundred or more a learner's next try mostly meets new questions.
    for (const Bank& bank : banks)
        EXPECT_GE(bank.questions().size(), 100u) << bank.name;
}

TEST(MockExamPage, CarriesTheWholeBankAndNoTextCanEndItsScript)
{
    std::vector<MockExamQuestion> bank = subjectOneQuestions();
    // A question whose text would close the script early and whose note holds an ampersand, added
    // after the bank's own.
    bank.push_back({ "</script><b>x</b> 与 \"引号\"", { "正确", "错误" }, 0, "a & b" });
    std::string page = mockExamPage("科目一 <模拟>", bank, 20);
    // The title is written with its angle brackets escaped.
    EXPECT_NE(page.find("<title>科目一 &lt;模拟&gt;</title>"), std::string::npos);
    // The length passed, 20, reaches the script as LENGTH.
    EXPECT_NE(page.find("var LENGTH = 20;"), std::string::npos);
    for (const MockExamQuestion& q : subjectOneQuestions())
        EXPECT_NE(page.find(q.text), std::string::npos) << q.text;
    // One script element: the question's "</script>" is written "<\/script>".
    const std::string open = "<script>", close = "</script>";
    size_t start = page.find(open), end = page.find(close);
    ASSERT_NE(start, std::string::npos);
    // Searching again from just past the first opening finds none, so there is one script element.
    EXPECT_EQ(page.find(open, start + 1), std::string::npos);
    // Inside the script the question's closing tags appear escaped as "<\/".
    EXPECT_NE(page.substr(start, end - start).find("<\\/script><b>x<\\/b>"), std::string::npos);
    // No closing tag follows the first, so the escaped text did not end the script early.
    EXPECT_EQ(page.find(close, end + 1), std::string::npos);
}

} // namespace
