// For tests that run game code without the application root: a component that drives the frame scheduler's
// three passes each frame as GameMain does.
#pragma once
#include "engine/core/component_registry.h"
#include "framework/tick.h"

namespace game_test {

class TickDriver final : public hx::ComponentOf<TickDriver> {
protected:
    void Update() override {
        Tick::Update();
        Tick::LateUpdate();
        Tick::FixedUpdate();
    }
};

}  // namespace game_test
