/*
 * Formats log timestamps, puts one before each line of a text and writes the result to a stream in
 * a single call.
 */
#include "LogLines.h"

#include <ctime>

std::string logTimestamp(std::chrono::system_clock::time_point instant)
{
    using namespace std::chrono;
    const auto millis = duration_cast<milliseconds>(instant.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    int fraction = static_cast<int>(millis % 1000);
    // Division truncates towards zero, so instants before the epoch need a borrow: -1 ms gives
    // seconds 0 and fraction -1, which become -1 and 999.
    if (fraction < 0) {
        fraction += 1000;
        --seconds;
    }
    std::tm utc {};
    ::gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
        utc.tm_min, utc.tm_sec, fraction);
    return text;
}

std::string stampedLogLines(const std::string& text)
{
    const std::string stamp = logTimestamp(std::chrono::system_clock::now()) + " ";
    std::string stamped;
    size_t start = 0;
    // The do-while stamps an empty text as one empty line, while a trailing newline adds no extra
    // line, because start then equals the size.
    do {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        stamped += stamp;
        stamped.append(text, start, end - start);
        stamped += '\n';
        start = end + 1;
    } while (start < text.size());
    return stamped;
}

void writeLogLines(std::FILE* stream, const std::string& text)
{
    const std::string stamped = stampedLogLines(text);
    std::fwrite(stamped.data(), 1, stamped.size(), stream);
    std::fflush(stream);
}
