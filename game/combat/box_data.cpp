/*
 * Holds the enemies placed under a trigger volume and lets them into the fight when the hero
 * touches it. Start collects them and marks them waitDie; OnTriggerEnter either adds them to
 * ceshi::jiangshiList at once or schedules Emerge, which adds each after its animation.
 */
#include "combat/box_data.h"

#include <algorithm>
#include <random>

#include "core/game_utils.h"
#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "framework/tick.h"

HX_REGISTER_COMPONENT(BoxData);

void BoxData::Fields(hx::FieldVisitor& v) {
    v.Visit("isChushengDonghua", isChushengDonghua);
    v.Visit("isSpeed", isSpeed);
}

void BoxData::Start() {
    for (hx::Transform* child : std::vector<hx::Transform*>(transform()->children())) {
        RoleData* enemy = child->gameObject()->GetComponent<RoleData>();
        // An enemy already in the list is skipped, as a second entry would release it twice.
        if (!enemy || std::find(list.begin(), list.end(), enemy) != list.end()) continue;
        list.emplace_back(enemy);
        enemy->waitDie = true;
        if (isChushengDonghua) child->gameObject()->SetActive(false);
    }
}

void BoxData::OnTriggerEnter(hx::Collider* other) {
    if (isAdd || !other) return;
    const RoleData* role = other->gameObject()->GetComponent<RoleData>();
    if (!role || role->type != 1) return;
    for (const auto& enemy : list) {
        if (!enemy || enemy->hp <= 0) continue;  // destroyed or killed while held: it stays dead
        if (isChushengDonghua) {
            // Each enemy draws its own delay, so a group emerges over up to ten seconds. The
            // callback holds a reference, and Emerge returns if the enemy has gone meanwhile.
            std::uniform_real_distribution<float> delay(0.0f, kEmergeDelayMax);
            const hx::Ref<RoleData> ref = enemy;
            Tick::AddCallback(hx::Action<>::Lambda([ref] { Emerge(ref.get()); }, enemy.get()),
                              delay(GameUtils::Random()), 1, true);
        } else {
            ceshi::jiangshiList.push_back(enemy);
            enemy->waitDie = false;
            if (isSpeed && enemy->nma) enemy->nma->SetSpeed(kReleaseSpeed);
        }
    }
    // Set even when no held enemy was alive, so the volume releases only once.
    isAdd = true;
}

void BoxData::Emerge(RoleData* enemy) {
    if (!enemy) return;
    enemy->gameObject()->SetActive(true);
    enemy->PlayClip(3);
    // The collider stays off until the enemy joins the list below; area damage, which walks that
    // list, passes it over until then.
    enemy->SetBodyCollider(false);
    const hx::Ref<RoleData> ref = enemy;
    Tick::AddCallback(hx::Action<>::Lambda(
                          [ref] {
                              if (ref->hp <= 0) return;
                              ceshi::jiangshiList.push_back(ref);
                              ref->waitDie = false;
                              ref->SetBodyCollider(true);
                          },
                          enemy),
                      kEmergeLength, 1, true);
}
