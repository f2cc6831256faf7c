#pragma once
// The one answer that the slide-up sheets give the screen that opened them: the platform's, shared
// by the city picker and the school sheet (JXView). A screen that uses both answers them in one
// handler, telling them apart by the index alone:
//   0  the city picker was closed without a choice (also TevTools::cancleView)
//   1  the city picker confirmed a city
//   2  the school sheet confirmed a school
//   3  the school sheet was cancelled
#include "platform/ActionSheetDelegate.h"

using ActionSheetDelegate = ui::ActionSheetDelegate;
