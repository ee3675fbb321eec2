/*
 * Gives a tester keys, a text overlay and debug lines in the arena, and loads and restarts it.
 * Load records the scene's root objects in a static list, which the restart walks to take the old
 * arena down before it calls Load again. Start registers a key listener and a render hook, and
 * OnDestroy removes both. The listener changes flags, the pause or the arena; the hook measures
 * the frame rate, refreshes the overlay and draws the lines.
 */
#include "combat/arena_tools.h"

#include <cstdio>
#include <memory>

#include "core/game_instance.h"
#include "combat/bullet_controller.h"
#include "combat/bullet_data.h"
#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_lines.h"

HX_REGISTER_COMPONENT(ArenaTools);

namespace {

// Before the debug lines are drawn (5) and the UI (10).
constexpr int kDrawOrder = 4;
constexpr double kFpsWindow = 0.5;  // seconds of real time a frame rate is counted over
const glm::vec4 kMeshColor(0.1f, 0.45f, 1.0f, 0.7f);
const glm::vec4 kSolidColor(1.0f, 1.0f, 1.0f, 0.8f);
const glm::vec4 kTriggerColor(1.0f, 0.85f, 0.1f, 0.8f);
const glm::vec4 kPathColor(1.0f, 0.2f, 0.9f, 1.0f);
const glm::vec3 kAboveMesh(0, 0.05f, 0);  // lifted off the floor so the floor does not hide it

const char* WeaponName(int id) {
    static const char* names[] = {"pistol", "fan", "flame", "gun"};
    // Ids outside 0 to 3 give "?"; the overlay relies on this when there is no hero and passes -1.
    return id >= 0 && id < 4 ? names[id] : "?";
}

}  // namespace

void ArenaTools::Fields(hx::FieldVisitor& v) {
    v.Visit("overlay", overlay);
    v.Visit("overlayText", overlayText);
    v.Visit("debugDrawing", debugDrawing);
}

bool ArenaTools::Load(hx::Engine& engine) {
    hx::Assets* assets = engine.Service<hx::Assets>();
    std::vector<hx::GameObject*> roots;
    if (!assets || !assets->LoadSceneInto(engine.scene(), kScene, &roots)) return false;
    // Replaced only after a successful load. The list is static because the restart needs it after
    // this component has been destroyed.
    roots_.assign(roots.begin(), roots.end());
    return true;
}

void ArenaTools::RestartAtEndOfFrame(hx::Engine& engine) {
    // A one-shot hook: nothing of the arena runs while it is taken down, not even this component.
    auto id = std::make_shared<int>(0);
    *id = engine.AddHook(hx::Phase::EndOfFrame, [&engine, id] {
        // The id is known only once AddHook has returned, so the closure shares it through a
        // pointer and reads it when it runs.
        engine.RemoveHook(*id);
        hx::Scene& scene = engine.scene();
        // A root that was already destroyed during play reads as null and is skipped.
        for (const auto& root : std::vector<hx::Ref<hx::GameObject>>(roots_))
            if (root) scene.DestroyImmediate(root.get());
        // What the fight left in the shared containers: decals, drops, gore.
        GameInstance& roots = *GameInstance::instance();
        // Each child list is copied first, so that destroying a child cannot disturb the walk.
        for (hx::GameObject* container : {roots.EffectContainer(), roots.CharacterContainer()})
            for (hx::Transform* child : std::vector<hx::Transform*>(container->transform()->children()))
                scene.DestroyImmediate(child->gameObject());
        // Comes before Load, so that nothing of the old fight reaches the new scene's components.
        ceshi::ResetShared();
        engine.SetPaused(false);
        Load(engine);
    });
}

// Only the references are dropped; the objects themselves are not destroyed here.
void ArenaTools::ResetForTests() { roots_.clear(); }

void ArenaTools::Start() {
    // Hidden at the start, whatever state the scene stored for it.
    if (overlay) overlay->SetActive(false);
    hx::Engine* engine = hx::Engine::current();
    if (!engine) return;
    if (hx::Input* input = hx::Input::current())
        keyListener_ = input->AddKeyDownListener([this](const std::string& key) { OnKey(key); });
    drawHook_ = engine->AddHook(
        hx::Phase::Render, [this] { Draw(); }, kDrawOrder);
}

void ArenaTools::OnDestroy() {
    // Zero means that nothing was registered. Input and engine are looked up again, since either
    // may be gone by the time the component is destroyed.
    if (keyListener_)
        if (hx::Input* input = hx::Input::current()) input->RemoveKeyDownListener(keyListener_);
    if (drawHook_)
        if (hx::Engine* engine = hx::Engine::current()) engine->RemoveHook(drawHook_);
}

void ArenaTools::OnKey(const std::string& key) {
    hx::Engine* engine = hx::Engine::current();
    if (!engine) return;
    // Without an overlay F1 matches no branch and leaves through the final return, so no redraw is
    // asked for.
    if (key == "F1" && overlay) {
        overlay->SetActive(!overlay->activeSelf());
        // Filled at once, so that the overlay does not appear with old text.
        if (overlayText) overlayText->SetText(OverlayText());
    } else if (key == "F2") {
        debugDrawing = !debugDrawing;
    } else if (key == "R") {
        RestartAtEndOfFrame(*engine);
    } else if (key == "P") {
        engine->SetPaused(!engine->paused());
    } else if (key == ".") {
        engine->StepOnce();
    } else {
        return;
    }
    hx::MarkFrameDirty();
}

std::string ArenaTools::OverlayText() const {
    int alive = 0, inFlight = 0;
    scene()->ForEachObject([&](hx::GameObject& go) {
        if (go.IsDestroyRequested()) return;
        // Counts living enemies in the scene whether or not they were released; the loop below
        // counts only those in ceshi::jiangshiList. With 12 alive and 5 released, seven have not
        // joined that list.
        if (const RoleData* role = go.GetComponent<RoleData>(); role && role->type == 0 && role->hp > 0) ++alive;
        // A projectile that has stopped stays in the scene for a while, so move is what tells it
        // from one in flight.
        if (const BulletData* b = go.GetComponent<BulletData>(); b && b->move && go.activeInHierarchy()) ++inFlight;
    });
    int released = 0;
    for (const auto& enemy : ceshi::jiangshiList) released += enemy && enemy->hp > 0;
    const RoleData* hero = ceshi::rolde.get();
    const hx::Engine* engine = hx::Engine::current();
    char text[256];
    // The size limit cuts a text that is too long instead of writing past the buffer.
    std::snprintf(text, sizeof text,
                  "hp %d   weapon %d %s\nenemies %d alive, %d released\nprojectiles %d in flight\n%s",
                  hero ? hero->hp : 0, hero ? hero->wuqiId : 0, WeaponName(hero ? hero->wuqiId : -1), alive, released,
                  inFlight, engine && engine->paused() ? "paused" : "");
    std::string out = text;
    // The last line shows either "paused" or the frame rate, never both.
    if (!(engine && engine->paused())) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.0f fps", fps_);
        out += rate;
    }
    return out;
}

void ArenaTools::Draw() {
    hx::Engine* engine = hx::Engine::current();
    if (!engine) return;
    // Real time, so that a change in game time does not distort the rate.
    const double now = engine->clock().realtimeAsDouble();
    // The initial -1 means no window has begun; a clock that has gone back also starts a new one.
    if (fpsSince_ < 0 || now < fpsSince_) fpsSince_ = now;
    ++fpsFrames_;
    if (now - fpsSince_ >= kFpsWindow) {
        // Divides by the time that really passed, which is seldom exactly the window: 31 frames in
        // 0.52 s give 59.6, shown as "60 fps".
        fps_ = static_cast<float>(fpsFrames_ / (now - fpsSince_));
        fpsSince_ = now;
        fpsFrames_ = 0;
    }
    if (overlay && overlayText && overlay->activeSelf()) {
        const std::string text = OverlayText();
        // Set only when it differs, so that an unchanged overlay costs no text update.
        if (overlayText->text() != text) overlayText->SetText(text);
    }
    // Placed after the frame rate and the overlay, which work without debug drawing.
    if (!debugDrawing) return;
    hx::DebugLines* lines = hx::DebugLines::current();
    if (!lines) return;
    if (const hx::Navigation* nav = hx::Navigation::current())
        nav->ForEachMeshEdge(
            [&](const glm::vec3& a, const glm::vec3& b) { lines->Add(a + kAboveMesh, b + kAboveMesh, kMeshColor); });
    if (hx::PhysicsWorld* physics = hx::PhysicsWorld::current())
        physics->ForEachOutline([&](const glm::vec3& a, const glm::vec3& b, bool trigger) {
            lines->Add(a, b, trigger ? kTriggerColor : kSolidColor);
        });
    scene()->ForEachObject([&](hx::GameObject& go) {
        const auto* agent = go.GetComponent<hx::NavMeshAgent>();
        if (!agent || !go.activeInHierarchy()) return;
        const std::vector<glm::vec3> path = agent->PathCorners();
        // Corners are joined in pairs, so four give three lines; a path of one corner or none
        // draws nothing.
        for (size_t i = 1; i < path.size(); ++i) lines->Add(path[i - 1] + kAboveMesh, path[i] + kAboveMesh, kPathColor);
    });
    hx::MarkFrameDirty();  // what it draws moves
}
