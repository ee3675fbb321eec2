// The committed arena as `hexlay --scene arena` shows it, headless, in windows of several shapes: the hero's
// figure is big enough to read, what lies by the start is whole on the screen, and the hero aims only at
// what the screen shows.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "app/test_state.h"
#include "combat/arena_view.h"
#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "app/autoplay.h"
#include "puzzle/camera_manager.h"

namespace {

struct ScreenCase {
    int width, height;
    // GoogleTest finds this function through the argument's type and uses it in messages, so a
    // failing case reads 450x800 instead of raw bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

// A rectangle on the screen, in pixels.
struct Box {
    // Starts inside out, with min at the largest float and max at the lowest, so the first point
    // added becomes both corners and no special case is needed for it.
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    float height() const { return max.y - min.y; }
};

class ArenaView_ : public ::testing::TestWithParam<ScreenCase> {
protected:
    ArenaView_() : engine(hx::EngineConfig{.screenWidth = GetParam().width, .screenHeight = GetParam().height}) {
        // The game keeps state in statics that outlive an engine, so it is cleared before anything
        // is loaded and again in the destructor, whose body runs while the engine member still
        // exists.
        ResetGameStateForTests();
        hx::Log::SetStderrEnabled(false);
        hx::InstallHeadlessPlatform(engine);
        hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
        hx::InstallUi(engine);
        hx::InstallTweens(engine);
        // Both scenes go into the one engine scene, after the platform, assets, UI and tweens have
        // been installed.
        assets.LoadSceneInto(engine.scene(), "Scene/Main");
        assets.LoadSceneInto(engine.scene(), "Scene/Arena");
        std::ostringstream quiet;
        RunAutoplay(engine, 1, 0, quiet);  // the start-up only
        engine.RunFrames(30);              // the camera has settled on the hero
        // Read only after the start-up has run, since that is when the camera manager gets its
        // camera.
        camera = CameraManager::instance()->MainCamera();
    }
    ~ArenaView_() override {
        ResetGameStateForTests();
        hx::Log::SetStderrEnabled(true);
    }

    // Where the drawn meshes at and under `path` lie on the screen.
    Box OnScreen(const std::string& path) {
        Box box;
        hx::GameObject* go = engine.scene().FindPath(path);
        EXPECT_NE(go, nullptr) << path;
        if (go) Gather(go->transform(), box);
        return box;
    }
    // Walks the subtree and widens the box by each drawn mesh. An inactive object ends its branch,
    // and an object without a mesh or renderer adds nothing itself while its children are still
    // visited.
    void Gather(const hx::Transform* t, Box& box) {
        const hx::GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        const auto* filter = go->GetComponent<hx::MeshFilter>();
        if (filter && filter->mesh() && go->GetComponent<hx::MeshRenderer>()) {
            const glm::vec3 lo = filter->mesh()->boundsMin, hi = filter->mesh()->boundsMax;
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the number choose low or high on each axis: 5 is binary 101,
                // which gives hi.x, lo.y, hi.z. All eight corners are projected because after
                // rotation a different one may be outermost on the screen.
                const glm::vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
                const glm::vec3 s = camera->WorldToScreenPoint(t->TransformPoint(local));
                box.Add({s.x, s.y});
            }
        }
        for (const hx::Transform* child : t->children()) Gather(child, box);
    }
    // The edges count as inside: in a window 450 wide, x from 0 to 450 passes.
    bool Whole(const Box& b) const {
        return b.min.x >= 0 && b.min.y >= 0 && b.max.x <= GetParam().width && b.max.y <= GetParam().height;
    }

    hx::Engine engine;
    hx::Camera* camera = nullptr;
};

TEST_P(ArenaView_, FiguresReadAndWhatLiesByTheStartIsWholeOnTheScreen) {
    // Fatal checks, because the projections below go through the camera and would otherwise
    // dereference null.
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(ceshi::rolde.get(), nullptr);
    const Box hero = OnScreen("Hero/Model");
    EXPECT_GE(hero.height(), 30) << "the hero's figure";
    EXPECT_TRUE(Whole(hero));
    for (const char* path : {"WeaponPickup", "yifu", "GatlingGun/Ring", "VolumeWestMarker", "VolumeEastMarker",
                             "VolumeWest/Enemy1/Model", "VolumeWest/Enemy3/Model"}) {
        const Box b = OnScreen(path);
        EXPECT_TRUE(Whole(b)) << path << " from " << b.min.x << "," << b.min.y << " to " << b.max.x << "," << b.max.y;
    }
    const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    // orthographicSize is half the height of the view in units, so the full width is twice that
    // times the aspect. In a 450x800 window the aspect is 0.5625, and a size of 10 would give
    // 11.25 units.
    RecordProperty("viewWidthUnits", std::to_string(2 * camera->orthographicSize * aspect));
    RecordProperty("heroPixels", std::to_string(hero.height()));
}

TEST_P(ArenaView_, TheHeroAimsOnlyAtWhatTheScreenShows) {
    RoleData* hero = ceshi::rolde.get();
    std::vector<RoleData*> enemies;
    engine.scene().ForEachObject([&](hx::GameObject& go) {
        if (auto* r = go.GetComponent<RoleData>(); r && r->type == 0 && go.activeInHierarchy()) enemies.push_back(r);
    });
    ASSERT_GE(enemies.size(), 2u);
    RoleData* enemy = enemies.front();
    // About a million hit points, so the enemy outlasts the shots of this case and cannot drop out
    // as a target by dying.
    enemy->hp = 1 << 20;
    enemy->waitDie = false;
    // The hero takes its target from this list, so the enemy is entered by hand instead of waiting
    // for the arena to bring it in.
    ceshi::jiangshiList.emplace_back(enemy);
    const glm::vec3 heroAt = hero->transform()->position();
    // Just past the view's side, then just inside it: the view's half width in units, from the hero.
    const float halfWidth = camera->orthographicSize * camera->aspect();
    // Shots are counted by the running number and not by the projectiles present, as one may be
    // gone again within the 20 frames.
    const int before = ceshi::aaaaaa;
    enemy->transform()->SetPosition(heroAt + glm::vec3(halfWidth + 1, 0, 0));
    engine.RunFrames(20);
    EXPECT_EQ(ceshi::aaaaaa, before) << "nothing fired at an enemy off the screen";
    EXPECT_FALSE(hero->target);
    enemy->transform()->SetPosition(heroAt + glm::vec3(halfWidth - 1.5f, 0, 0));
    engine.RunFrames(20);
    EXPECT_GT(ceshi::aaaaaa, before);
    EXPECT_EQ(hero->target.get(), enemy);
}

// The aspect runs from about 0.46 at 600x1300 to 1.78 at 1280x720, so a fixed aiming distance that
// fits one shape would not fit the rest.
INSTANTIATE_TEST_SUITE_P(WindowShapes, ArenaView_,
                         ::testing::Values(ScreenCase{450, 800}, ScreenCase{1280, 720}, ScreenCase{800, 800},
                                           ScreenCase{1920, 1080}, ScreenCase{600, 1300}));

}  // namespace
