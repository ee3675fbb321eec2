// ceshi: the combat arena's scene driver. It owns the shared combat state (the released enemies, the hero,
// the projectile counter), the hero's clip lists per weapon and the drop, blood and gore templates, and turns
// joystick events into hero movement.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

class RoleData;
class ItemData;

class ceshi final : public hx::ComponentOf<ceshi> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    static constexpr float kTargetRange = 1000.0f;

    static inline std::vector<hx::Ref<RoleData>> jiangshiList;
    static inline hx::Ref<RoleData> rolde;
    static inline hx::Ref<ceshi> ceshiClass;
    static inline int aaaaaa = 0;

    hx::Ref<hx::GameObject> g1, g2;
    hx::Ref<RoleData> target;
    std::vector<std::string> AnimationClip1, AnimationClip2, AnimationClip3;
    hx::Ref<ItemData> wuqiGo;
    hx::Ref<hx::GameObject> yifuGo;
    hx::Ref<hx::GameObject> diaoxueDixia;
    hx::Ref<hx::Rigidbody> ceshiRig;
    hx::Ref<hx::GameObject> suirou;
    std::vector<hx::Ref<hx::GameObject>> suirouList;

    // The hero and the mounted gun aim only at enemies inside the main camera's view, so that what they
    // shoot at is on the screen.
    bool targetsInView = false;

    void InputDragDirection(int zhuangtai, glm::vec2 stick);
    void Kaishi() {}

    // The nearest listed enemy strictly closer than kTargetRange to `from` (the earlier on a tie), skipping
    // destroyed entries and, with targetsInView, those outside the view; none when there is none.
    static RoleData* NearestEnemy(const glm::vec3& from);
    // True unless the driver aims only in view and `at` lies outside the main camera's view.
    static bool InTargetView(const glm::vec3& at);
    static bool IsListed(const RoleData* role);
    static void Unlist(const RoleData* role);
    // Releases every active spawn volume of the scene as if `hero` had entered it.
    static void ReleaseAllVolumes(hx::Collider* hero);
    // Forgets the shared combat state: a fresh arena (a restart, a test) starts from nothing.
    static void ResetShared();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
