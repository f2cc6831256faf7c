#pragma once

#include "RequestHandler.h"

// "/app/newsservice/": the news titles for the hub.
class NewsHandler final : public RequestHandler {
public:
    NewsHandler();
};
