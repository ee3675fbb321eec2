#include "combat/game_effect.h"

#include "framework/tick.h"
#include "resources/scene_object_pool.h"

HX_REGISTER_COMPONENT(GameEffect);

void GameEffect::Fields(hx::FieldVisitor& v) {
    v.Visit("path", path);
    v.Visit("durationTime", durationTime);
}

void GameEffect::OnEnable() {
    const hx::Action<> recycle(this, &GameEffect::RecycleCallback);
    Tick::RemoveCallback(recycle);
    Tick::AddCallback(recycle, durationTime, 1, true);
}

// A parked effect must not be parked again by a timer left from before.
void GameEffect::OnDisable() { Tick::RemoveCallback(hx::Action<>(this, &GameEffect::RecycleCallback)); }

void GameEffect::RecycleCallback() {
    if (path.empty()) return;
    SceneObjectPoolMangger::instance()->Recycle(path, gameObject());
}
