#pragma once

#include "RequestHandler.h"

// "/app/orgservice/": the schools of a city, and one school in detail.
class SchoolHandler final : public RequestHandler {
public:
    SchoolHandler();
};
