// Each scene keeps its own lists of enabled components per type, in enabling order, through every way a
// component stops or starts counting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

using namespace hx;

namespace {

// Enables a component again from its OnDestroy, after the scene has disabled it for going.
class Reviver final : public ComponentOf<Reviver> {
public:
    // A Ref and not a raw pointer, so that get() yields null when the component is already gone.
    Ref<Component> revive;

protected:
    void OnDestroy() override {
        if (Component* c = revive.get()) {
            // Switching off first makes the next call a real change from off to on, whatever the
            // flag held before.
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
    }
};

// Lists the owners' names in the order of the scene's list, so one comparison checks both
// membership and order.
std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> out;
    for (const Camera* c : scene.Enabled<Camera>()) out.push_back(c->gameObject()->name());
    return out;
}

class EnabledComponentsTest : public ::testing::Test {
protected:
    Camera* AddCamera(Scene& s, const std::string& name, Transform* parent = nullptr) {
        return s.CreateObject(name, parent)->AddComponent<Camera>();
    }

    Engine engine;
    // Bound to the engine's own scene, so the engine has to be declared first.
    Scene& scene = engine.scene();
};

TEST_F(EnabledComponentsTest, ScenesKeepTheirOwnCameras) {
    Scene other;
    AddCamera(scene, "a");
    // Created between the two cameras of the other scene, so a list shared by both would show up
    // as a, x, b.
    AddCamera(other, "x");
    AddCamera(scene, "b");
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(other), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(scene.Enabled<MeshRenderer>().empty()) << "one list per type";

    // No camera in the loaded scene carries the tag, so a lookup that also searched other scenes
    // would return x.
    other.FindPath("x")->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), nullptr) << "the main camera is the loaded scene's";
    Scene templates(false);
    AddCamera(templates, "t");
    EXPECT_TRUE(templates.Enabled<Camera>().empty()) << "a scene that is not live enables nothing";
}

TEST_F(EnabledComponentsTest, LoadingASceneEmptiesTheListOfAllButTheSurvivors) {
    AddCamera(scene, "a");
    Camera* kept = AddCamera(scene, "kept");
    // The mark is set on the root only; the child added next survives through its parent.
    kept->gameObject()->MarkSurvivesSceneLoad();
    AddCamera(scene, "b", kept->transform());  // goes with its survivor
    AddCamera(scene, "c");
    scene.DestroyNonSurvivors();
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"kept", "b"}));

    // Held by pointer so that the scene can be destroyed in the middle of the test.
    auto loaded = std::make_unique<Scene>();
    AddCamera(*loaded, "x");
    loaded.reset();  // its cameras go with it, and nothing of them is left in another scene
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"kept", "b"}));
}

// Each case performs one change on b, the middle of three cameras, in a scene of its own. Because
// b starts between a and c, the result tells apart a camera that kept its place (a, b, c), one
// that left (a, c) and one that left and came back at the end (a, c, b).
TEST_F(EnabledComponentsTest, EnableDisableAndDestroyKeepTheListInEnablingOrder) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Camera& b)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"as created", [](Scene&, Camera&) {}, {"a", "b", "c"}},
        {"component disabled", [](Scene&, Camera& b) { b.SetEnabled(false); }, {"a", "c"}},
        {"disabled, enabled again: last",
         [](Scene&, Camera& b) {
             // Disabling removes b at once and enabling appends it; its old place is not
             // remembered.
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         {"a", "c", "b"}},
        {"object deactivated", [](Scene&, Camera& b) { b.gameObject()->SetActive(false); }, {"a", "c"}},
        {"parent deactivated",
         [](Scene&, Camera& b) { b.transform()->parent()->gameObject()->SetActive(false); },
         {"a", "c"}},
        {"parent reactivated: last",
         [](Scene&, Camera& b) {
             GameObject* parent = b.transform()->parent()->gameObject();
             // The camera's own flag is never touched: losing and regaining an active parent
             // counts as leaving and joining again, so b moves to the end.
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"a", "c", "b"}},
        {"disabled while inactive, then activated",
         [](Scene&, Camera& b) {
             b.gameObject()->SetActive(false);
             // The object is already inactive, so b has left the list and this only changes its
             // flag. The activation that follows must respect the flag and not bring b back.
             b.SetEnabled(false);
             b.gameObject()->SetActive(true);
         },
         {"a", "c"}},
        {"component destroyed at the end of the frame",
         [](Scene& s, Camera& b) {
             // Destroy only queues the component. No engine steps this scene, so the flush that
             // ends a frame has to be called by hand.
             s.Destroy(&b);
             s.FlushDestroyed();
         },
         {"a", "c"}},
        {"component destroyed at once", [](Scene& s, Camera& b) { s.DestroyImmediate(&b); }, {"a", "c"}},
        {"object destroyed at once", [](Scene& s, Camera& b) { s.DestroyImmediate(b.gameObject()); }, {"a", "c"}},
        {"parent destroyed at once",
         [](Scene& s, Camera& b) { s.DestroyImmediate(b.transform()->parent()->gameObject()); },
         {"a", "c"}},
        {"object destroyed while an OnDestroy enables it again",
         [](Scene& s, Camera& b) {
             // The Reviver sits on the object being destroyed, so its OnDestroy switches b on
             // again in the middle of the removal. If that put b back in the list, the scene would
             // be left with a pointer to a destroyed camera.
             b.gameObject()->AddComponent<Reviver>()->revive = Ref<Component>(&b);
             s.DestroyImmediate(b.gameObject());
         },
         {"a", "c"}},
        {"a copy enables after the originals",
         [](Scene& s, Camera& b) { s.Instantiate(*b.gameObject(), nullptr, true); },
         {"a", "b", "c", "b"}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so that no change carries over into the next one.
        Scene s;
        AddCamera(s, "a");
        // b gets a parent of its own so that the parent cases can act on it without touching a or
        // c, which are roots.
        Camera* b = AddCamera(s, "b", s.CreateObject("parent")->transform());
        AddCamera(s, "c");
        c.act(s, *b);
        EXPECT_EQ(Names(s), c.expected) << c.name;
    }
}

}  // namespace
