#pragma once
// A platform header that reaches up into the app: the layer check must refuse it.
#include "shell/core/TevTools.h"
