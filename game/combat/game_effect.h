// GameEffect: a timed effect that parks itself in the scene-object pool under `path` `durationTime` real
// seconds after it was last enabled.
#pragma once
#include <string>

#include "engine/core/component_registry.h"

class GameEffect final : public hx::ComponentOf<GameEffect> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    std::string path;
    float durationTime = 1.0f;

    void RecycleCallback();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
