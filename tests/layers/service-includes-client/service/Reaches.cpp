// A service source that reaches into the client: the layer check must refuse it.
#include "platform/View.h"
