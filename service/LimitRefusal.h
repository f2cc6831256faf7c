#pragma once

#include "ServiceRefusal.h"

// A refusal because a caller went past one of the service's bounds (too many requests of a kind
// from one address, too many codes for one phone): the kind's code and a message for the user,
// answered with HTTP 429, so that clients and proxies can tell it from a refusal of the content.
class LimitRefusal : public ServiceRefusal {
public:
    LimitRefusal(std::string code, std::string message)
        : ServiceRefusal(std::move(code), std::move(message), HttpStatus::TooManyRequests)
    {
    }
};
