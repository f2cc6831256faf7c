#pragma once

#include <stdexcept>
#include <string>

// Thrown by a handler to answer with a code other than success. The request's transaction is
// rolled back, so a refusal never leaves half a change behind. A refusal of a request kind is an
// HTTP 200 like its success, except where the status itself tells the client something: 401 for a
// sign-in that is missing, lapsed or unknown (the client then forgets its sign-in and asks for a
// new one), 403 for asking after another person's data, 429 for going past a bound (LimitRefusal).
class ServiceRefusal : public std::runtime_error {
public:
    ServiceRefusal(std::string code, std::string message, int httpStatus = 200)
        : std::runtime_error(message)
        , m_code(std::move(code))
        , m_httpStatus(httpStatus)
    {
    }
    const std::string& code() const { return m_code; }
    int httpStatus() const { return m_httpStatus; }

private:
    std::string m_code;
    int m_httpStatus;
};

namespace HttpStatus {
inline constexpr int SignInRefused = 401;
inline constexpr int NotYours = 403;
inline constexpr int TooManyRequests = 429;
}

// Codes that no request type uses for success ("100" to "1200"), shared by every path.
namespace ErrorCode {
inline const char* const BadRequest = "-1"; // not JSON, wrong "type", missing keys, wrong value types
inline const char* const UnknownRequest = "-2"; // unknown path, or a type the path does not answer
inline const char* const ServerFault = "-3"; // the service could not complete the request
}

// The request is malformed: the reply carries ErrorCode::BadRequest and the message.
class BadRequest : public ServiceRefusal {
public:
    explicit BadRequest(std::string message)
        : ServiceRefusal(ErrorCode::BadRequest, std::move(message))
    {
    }
};
