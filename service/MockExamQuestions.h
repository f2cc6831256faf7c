#pragma once

#include <string>
#include <vector>

// One question of a mock exam: the question, its options (two for a true-or-false question), the
// index of the right option and a short note on why it is right.
struct MockExamQuestion {
    std::string text;
    std::vector<std::string> options;
    int answer;
    std::string note;
};

// The question banks of the two written exams: subject one, the road traffic laws and rules, and
// subject four, safe and courteous driving.
const std::vector<MockExamQuestion>& subjectOneQuestions();
const std::vector<MockExamQuestion>& subjectFourQuestions();
