// ArenaView: frames the arena. When the arena starts it turns the main camera's rig to look down along +z
// (so stick-up, +z, is screen-up), makes it follow the hero, and lets Esc quit. Each frame it sizes the view
// to the window, whatever its shape: the shorter side spans `pixelsPerUnit` pixels a unit, kept between
// `minSpan` and `maxSpan` units, so that a figure stays some 30 pixels tall on a small window and a large one
// shows more of the fight.
#pragma once
#include "engine/core/component_registry.h"

class ArenaView final : public hx::ComponentOf<ArenaView> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    float pitch = 45;     // degrees down from the horizon
    float yaw = 0;        // degrees about y; 0 looks along +z
    float distance = 60;  // from the hero along the view
    float pixelsPerUnit = 20;
    float minSpan = 22, maxSpan = 40;  // units across the shorter side
    float followSharpness = 6;

    // Half the view's height in units for a screen of w × h pixels.
    float OrthographicSizeFor(int w, int h) const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int keyListener_ = 0;
};
