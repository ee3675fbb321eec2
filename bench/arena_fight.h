// The benchmarks' fight: the arena as `hexlay --scene arena` runs it, with 60 enemies released and chasing
// the hero (who walks a wide circle so that they keep running) and 200 projectiles kept in flight; both counts
// can be given on the command line (`--enemies N`, `--projectiles N`).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "combat/bullet_controller.h"
#include "combat/bullet_data.h"
#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "engine/core/scene.h"
#include "game_startup.h"
#include "ui/main_ui.h"

namespace bench_arena {

// How many enemies chase and how many projectiles are kept in flight.
struct Counts {
    int enemies = 60;
    int projectiles = 200;
};

// Takes `--enemies N` and `--projectiles N` out of the command line, leaving the rest for whoever reads it next.
inline Counts TakeCounts(int& argc, char** argv) {
    Counts counts;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--enemies") == 0)
            counts.enemies = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && std::strcmp(argv[i], "--projectiles") == 0)
            counts.projectiles = std::max(0, std::atoi(argv[++i]));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return counts;
}

// The game as `hexlay --headless --scene arena` runs it, with every enemy released and more added.
struct Arena {
    explicit Arena(Counts counts = {}, hx::EngineConfig config = {}) : counts(counts), engine(config) {}
    // After the window (if any) is open.
    void Load() {
        // Each run of the benchmark builds a fresh arena; the combat state is shared by the process.
        ceshi::ResetShared();
        LoadGame(engine).LoadSceneInto(engine.scene(), "Scene/Arena");
        MainUi::HideScreens();  // as the game does: the arena shows without the start screen over it
        RunStartUp(engine);
        engine.RunFrames(2);
        hero = ceshi::rolde.get();

        std::vector<RoleData*> enemies;
        engine.scene().ForEachObject([&](hx::GameObject& go) {
            if (auto* r = go.GetComponent<RoleData>(); r && r->type == 0) enemies.push_back(r);
        });
        const hx::GameObject& model = *enemies.front()->gameObject();
        std::mt19937 random(7);
        while (enemies.size() < static_cast<size_t>(counts.enemies)) {
            hx::GameObject* copy = engine.scene().Instantiate(model);
            enemies.push_back(copy->GetComponent<RoleData>());
        }
        for (size_t i = 0; i < enemies.size(); ++i) {
            RoleData* e = enemies[i];
            const float a = 6.2831853f * i / enemies.size(), r = 20 + 30 * (random() % 100) / 100.0f;
            e->transform()->SetParent(nullptr);
            e->transform()->SetPosition({std::sin(a) * r, 1, std::cos(a) * r});
            e->gameObject()->SetActive(true);
            e->hp = 1 << 30;  // they keep chasing
            e->waitDie = false;
            ceshi::jiangshiList.emplace_back(e);
        }
        engine.RunFrames(2);
    }
    ~Arena() { hx::Log::SetStderrEnabled(true); }

    int InFlight() const {
        int n = 0;
        for (const hx::Transform* t : root()->children())
            if (const auto* b = t->gameObject()->GetComponent<BulletData>(); b && b->move) ++n;
        return n;
    }
    // Keeps the bench's own projectiles up to the count besides the hero's; they are counted from their handles,
    // as walking the hundreds of stopped ones lingering under "bulletRoot" would be the bench's own cost.
    void TopUp() {
        std::erase_if(fired_, [](const hx::Ref<BulletData>& b) { return !b || !b->move; });
        for (auto n = fired_.size(); n < static_cast<size_t>(counts.projectiles); ++n) {
            const float a = angle_ += 2.399963f;  // spread around the hero
            if (BulletData* b = BulletController::instance()->CreateBullet(hero, {std::sin(a), 0, std::cos(a)},
                                                                           hero->bulletGo.get()))
                fired_.emplace_back(b);
        }
    }
    int Chasing() const {
        int n = 0;
        for (const auto& e : ceshi::jiangshiList)
            if (e && e->nma && !e->nma->isStopped() && glm::length(e->nma->velocity()) > 0.1f) ++n;
        return n;
    }
    // The hero walks a wide circle so that the crowd keeps chasing.
    void Steer() {
        const float t = engine.clock().time() * 0.6f;
        hero->move(true, {std::cos(t), 0, -std::sin(t)});
    }
    const hx::Transform* root() const { return BulletController::instance()->bulletRoot->transform(); }

    Counts counts;
    hx::Engine engine;
    RoleData* hero = nullptr;
    float angle_ = 0;
    std::vector<hx::Ref<BulletData>> fired_;
};

}  // namespace bench_arena
