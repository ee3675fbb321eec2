// BoxData: the component every puzzle block carries, and in the combat arena a spawn volume: a trigger
// volume whose children are enemies, held until the hero enters and then released once. A puzzle block has
// no child actors and never meets the hero, so the volume behaviour does nothing there.
#pragma once
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/physics/physics.h"

class RoleData;

class BoxData final : public hx::ComponentOf<BoxData>, public hx::TriggerListener {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    static constexpr float kEmergeDelayMax = 10.0f;  // seconds, real time
    static constexpr float kEmergeLength = 3.5f;     // seconds until an emerged enemy joins the fight
    static constexpr float kReleaseSpeed = 8.0f;

    std::vector<hx::Ref<RoleData>> list;  // the enemies this volume holds
    bool isAdd = false;                   // the volume has released its enemies
    bool isChushengDonghua = false;       // enemies stay hidden until released, then emerge with an animation
    bool isSpeed = false;                 // enemies released without the emerge animation get agent speed 8

    // The contact handler: releases the enemies when `other` belongs to the hero; enemies killed while held
    // (hp 0 or less) are left where they lie.
    void OnTriggerEnter(hx::Collider* other) override;

protected:
    void Start() override;

private:
    static void Emerge(RoleData* enemy);
};
