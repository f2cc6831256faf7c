#pragma once

#include <chrono>
#include <cstdio>
#include <string>

// Lines of the service's log (standard output and standard error). Each begins with the instant
// it was written, in UTC to the millisecond ("2026-12-15T03:41:48.123Z "), whatever zone the host
// runs in, so that the operator can line the log up with a client's report or another machine's.

// The instant as the log writes it: ISO 8601 in UTC, without the following blank.
std::string logTimestamp(std::chrono::system_clock::time_point instant);

// The text with the timestamp of now before each of its lines; ends with a newline.
std::string stampedLogLines(const std::string& text);

// Writes the text, stamped, to the stream at once (one write, so that lines of several threads
// do not run into each other).
void writeLogLines(std::FILE* stream, const std::string& text);
