#pragma once
// A plain marked point: the annotation screens make and add to a map.
#include "platform/Annotation.h"

#include <memory>

namespace ui {

class PointAnnotation : public Annotation {
public:
    static std::shared_ptr<PointAnnotation> create() { return std::make_shared<PointAnnotation>(); }
};

}  // namespace ui
