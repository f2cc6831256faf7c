#pragma once

#include "RequestHandler.h"

// "/app/JiaoLianService" (and "/app/jiaoLianService/"): the coaches of a school.
class CoachHandler final : public RequestHandler {
public:
    CoachHandler();
};
