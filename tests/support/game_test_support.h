// For tests that run game code without the application root: a component that drives the frame scheduler's
// three passes each frame as GameMain does, and disposing a singleton only when it exists.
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

template <class T>
void DisposeIfAny() {
    if (T::HasInstance()) T::instance()->Dispose();
}

}  // namespace game_test
