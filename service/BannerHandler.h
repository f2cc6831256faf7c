#pragma once

#include "RequestHandler.h"

// "/APP/tupianservice/": the pictures of the hub's banner.
class BannerHandler final : public RequestHandler {
public:
    BannerHandler();
};
