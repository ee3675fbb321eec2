/*
 * Gives a component access to its object's transform and scene, switches it on and off, and hosts
 * its routines. The lookups go through the owning game object and give null while there is none.
 * The routine calls go to the current RoutineRunner and do nothing without one.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace hx {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = scene();
    // The new flag is already stored, so outside a live scene or under an inactive object only the
    // flag changes. A non-null scene implies a non-null gameObject_, so the order of these tests
    // matters.
    if (!s || !s->live() || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        s->EnableComponent(this);
    else
        s->DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineRunner* runner = RoutineRunner::current();
    if (!runner) return {};
    return runner->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (RoutineRunner* runner = RoutineRunner::current()) runner->Stop(handle);
}

void Component::StopAllRoutines() {
    if (RoutineRunner* runner = RoutineRunner::current()) runner->StopAll(this);
}

}  // namespace hx
