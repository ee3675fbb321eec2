// RectMask: clips what its descendants draw to its rectangle on screen (the axis-aligned bounds when
// rotated); pointer presses outside it do not reach them either.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/core/component.h"

namespace hx {

class RectMask final : public ComponentOf<RectMask> {
public:
    HX_COMPONENT_TYPE;
};

}  // namespace hx
