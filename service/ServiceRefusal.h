#pragma once

#include <stdexcept>
#include <string>

// Thrown by a handler to answer with a code other than success. The request's transaction is
// rolled back, so a refusal never leaves half a change behind.
class ServiceRefusal : public std::runtime_error {
public:
    ServiceRefusal(std::string code, std::string message)
        : std::runtime_error(message)
        , m_code(std::move(code))
    {
    }
    const std::string& code() const { return m_code; }

private:
    std::string m_code;
};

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
