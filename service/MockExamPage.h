#pragma once

#include "MockExamQuestions.h"

#include <string>
#include <vector>

// A mock exam as one self-contained page: it draws up to `length` questions of the bank in a random
// order, shows them one at a time, and at the end gives the score (pass from 90 of 100) and every
// question with the answer given, the right answer and its note. Plain HTML, CSS and script, no
// outside files, laid out for screens from 320 points wide.
std::string mockExamPage(const std::string& title, const std::vector<MockExamQuestion>& bank, int length);
