// ArenaView: frames the arena. When the arena starts it turns the main camera's rig to look down along +z
// (so stick-up, +z, is screen-up), makes it follow the hero at a readable distance, and lets Esc quit.
#pragma once
#include "engine/core/component_registry.h"

class ArenaView final : public hx::ComponentOf<ArenaView> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    float pitch = 52;     // degrees down from the horizon
    float yaw = 0;        // degrees about y; 0 looks along +z
    float distance = 60;  // from the hero along the view
    float orthographicSize = 13;
    float followSharpness = 6;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int keyListener_ = 0;
};
