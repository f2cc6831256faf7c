#pragma once
// The device's own position on a map that shows it. The map makes and places it; a delegate that
// returns no view for it gets the map's own marker.
#include "platform/Annotation.h"

namespace ui {

class UserLocation : public Annotation {
public:
    UserLocation() { setTitle(QStringLiteral("我的位置")); }
};

}  // namespace ui
