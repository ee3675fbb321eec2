// BoxData: the component every puzzle block carries, and in the combat arena a spawn volume that holds
// enemies until the hero arrives. The puzzle uses only its transform and scene object.
#pragma once
#include "engine/core/component_registry.h"

class BoxData final : public hx::ComponentOf<BoxData> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    bool isAdd = false;              // the volume has released its enemies
    bool isChushengDonghua = false;  // enemies stay hidden until released, then emerge with an animation
    bool isSpeed = false;            // enemies released without the emerge animation get agent speed 8
};
