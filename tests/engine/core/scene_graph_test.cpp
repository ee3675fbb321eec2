/*
 * Exercises an engine's object tree through its scene: lifecycle order, destruction, transform
 * maths, lookup, cloning and hosted routines. Probe is the instrument, a component whose lifecycle
 * overrides append "label.event" strings to a Journal owned by the test, so a whole call sequence
 * can be compared as one vector. The fixture gives every test a fresh engine, which is advanced
 * with Step or RunFrames where frames matter. Objects passed to Destroy live on until the frame
 * ends or FlushDestroyed runs, while DestroyImmediate removes them at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

using namespace hx;

namespace {

// Compares component by component, so each axis must differ by less than eps; it does not measure
// the distance between the points.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Records its lifecycle calls into a shared journal.
struct Journal {
    std::vector<std::string> calls;
};

class Probe : public ComponentOf<Probe> {
public:
    Journal* journal = nullptr;
    std::string label = "p";
    Ref<GameObject> target;
    Ref<Probe> peer;

    // These three fields are the ones the Instantiate test expects to find on a copy; journal is
    // not visited.
    void Fields(FieldVisitor& v) override {
        v.Visit("label", label);
        v.Visit("target", target);
        v.Visit("peer", peer);
    }

protected:
    void Log(const char* what) {
        // The null check is needed because AddComponent already triggers Awake and OnEnable,
        // before a test can assign the journal.
        if (journal) journal->calls.push_back(label + "." + what);
    }
    void Awake() override { Log("awake"); }
    void OnEnable() override { Log("enable"); }
    void Start() override { Log("start"); }
    void Update() override { Log("update"); }
    void LateUpdate() override { Log("late"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
};

class SceneGraphTest : public ::testing::Test {
protected:
    Engine engine;
    // Refers into engine, so it has to stay declared after it.
    Scene& scene = engine.scene();
};

TEST_F(SceneGraphTest, LifecycleRunsInOrderAcrossFrames) {
    Journal j;
    GameObject* go = scene.CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    p->journal = &j;  // Awake/OnEnable ran before the journal was set
    engine.Step();
    engine.Step();
    go->SetActive(false);
    scene.Destroy(go);
    EXPECT_TRUE(Ref<GameObject>(go));  // still there until the end of the frame
    engine.Step();
    // The first Step gives start, update and late, the second only update and late. The third adds
    // no update because the object is inactive, and destroying it does not log a second disable.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p.start", "p.update", "p.late", "p.update", "p.late", "p.disable",
                                                 "p.destroy"}));
}

TEST_F(SceneGraphTest, HandlesGoMissingOnceDestroyed) {
    GameObject* go = scene.CreateObject("A");
    GameObject* child = scene.CreateObject("B", go->transform());
    // A Ref does not keep its object alive; it tests false once the object is gone. Destroying A
    // must also empty the handles to its child and to the child's transform.
    Ref<GameObject> goRef(go), childRef(child);
    Ref<Transform> tRef(child->transform());
    scene.Destroy(go);
    EXPECT_TRUE(goRef && childRef);
    // Carries out the pending destruction without stepping a frame.
    scene.FlushDestroyed();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(tRef);
    EXPECT_EQ(scene.objectCount(), 0u);

    GameObject* now = scene.CreateObject("C");
    Ref<GameObject> nowRef(now);
    scene.DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

// Start waits for a Step, so a component destroyed before one logs disable and destroy but no
// start. The Step that follows must not reach the removed component.
TEST_F(SceneGraphTest, ImmediateDestructionBeforeStartIsSafe) {
    Journal j;
    GameObject* go = scene.CreateObject("A");
    go->AddComponent<Probe>()->journal = &j;
    scene.DestroyImmediate(go);
    engine.Step();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p.disable", "p.destroy"}));
}

TEST_F(SceneGraphTest, WorldPlacementFollowsParentsAndReparenting) {
    GameObject* parent = scene.CreateObject("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* child = scene.CreateObject("C", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // +z turned 90° about y is +x; scaled by 2 and moved by 10.
    EXPECT_TRUE(Near(child->transform()->position(), {12, 0, 0}));

    GameObject* other = scene.CreateObject("O");
    // Passing true keeps the world placement. O sits unscaled at the origin, so the child's local
    // values take over what P supplied: position (12, 0, 0) and scale 2.
    child->transform()->SetParent(other->transform(), true);
    EXPECT_TRUE(Near(child->transform()->position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform()->localScale(), {2, 2, 2}));
    // Passing false keeps the local values, so the child moves in the world: (12, 0, 0) is doubled
    // by P, turned to -z and shifted, ending at (10, 0, -24).
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(Near(child->transform()->localPosition(), {12, 0, 0}));
    EXPECT_EQ(child->Path(), "P/C");
}

// Roll about z is applied first, then pitch about x, then yaw about y. At a pitch of 90° yaw and
// roll turn about the same axis, so many triples describe one rotation, yet the test wants {90, 0,
// 0} back.
TEST_F(SceneGraphTest, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{35.264f, 45, 0}, glm::normalize(glm::vec3(1, -1, 1))},
        {{10, 200, 30}, {}},
    };
    for (const auto& c : cases) {
        GameObject* go = scene.CreateObject();
        go->transform()->SetLocalEulerAngles(c.euler);
        EXPECT_TRUE(Near(go->transform()->localEulerAngles(), c.euler, 1e-3f)) << c.euler.x << "," << c.euler.y;
        // A zero forward marks a row that checks only the round trip, as {10, 200, 30} does.
        if (glm::length(c.forward) > 0) {
            EXPECT_TRUE(Near(go->transform()->forward(), c.forward));
        }
    }
    GameObject* looker = scene.CreateObject();
    // The looker stands at the origin, so the target point is also the direction. The expected
    // right vector has no y part, meaning LookAt adds no roll.
    looker->transform()->LookAt({1, -1, 1});
    EXPECT_TRUE(Near(looker->transform()->forward(), glm::normalize(glm::vec3(1, -1, 1))));
    EXPECT_TRUE(Near(looker->transform()->right(), glm::normalize(glm::vec3(1, 0, -1))));
}

TEST_F(SceneGraphTest, SiblingOrderAndFind) {
    GameObject* root = scene.CreateObject("Root");
    GameObject* a = scene.CreateObject("A", root->transform());
    GameObject* b = scene.CreateObject("B", root->transform());
    GameObject* deep = scene.CreateObject("Deep", b->transform());
    deep->SetActive(false);
    // B moves to index 0 and pushes A to 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(scene.Find("Deep"), deep);
    // Find includes inactive objects unless its second argument is false. FindPath below also
    // reaches the inactive Deep.
    EXPECT_EQ(scene.Find("Deep", false), nullptr);
    EXPECT_EQ(scene.FindPath("Root/B/Deep"), deep);
    EXPECT_EQ(scene.FindPath("Root/Nope"), nullptr);
}

TEST_F(SceneGraphTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
    GameObject* outside = scene.CreateObject("Outside");
    GameObject* root = scene.CreateObject("Root");
    GameObject* kid = scene.CreateObject("Kid", root->transform());
    kid->transform()->SetLocalPosition({1, 2, 3});
    auto* rp = root->AddComponent<Probe>();
    auto* kp = kid->AddComponent<Probe>();
    // Sets up both kinds of reference: the root's target and peer lie inside the copied tree, the
    // kid's target outside it.
    rp->target = Ref<GameObject>(kid);
    rp->peer = Ref<Probe>(kp);
    kp->target = Ref<GameObject>(outside);
    kp->label = "kid";

    GameObject* copy = scene.Instantiate(*root);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    // An ASSERT, because GetChild(0) below needs the child to exist.
    ASSERT_EQ(copy->transform()->childCount(), 1u);
    GameObject* copyKid = copy->transform()->GetChild(0)->gameObject();
    EXPECT_NE(copyKid, kid);
    EXPECT_TRUE(Near(copyKid->transform()->localPosition(), {1, 2, 3}));
    auto* crp = copy->GetComponent<Probe>();
    auto* ckp = copyKid->GetComponent<Probe>();
    EXPECT_EQ(crp->target.get(), copyKid);  // inside the tree: points into the copy
    EXPECT_EQ(crp->peer.get(), ckp);
    EXPECT_EQ(ckp->target.get(), outside);  // outside the tree: unchanged
    EXPECT_EQ(ckp->label, "kid");
}

TEST_F(SceneGraphTest, DeactivationStopsHostedRoutinesAndDisables) {
    Journal j;
    GameObject* go = scene.CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    p->journal = &j;
    int ticks = 0;
    auto loop = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    };
    p->StartRoutine(loop(&ticks));
    EXPECT_EQ(ticks, 1);  // runs at once up to its first wait
    engine.RunFrames(3);
    // One tick at the start plus one for each of three frames.
    EXPECT_EQ(ticks, 4);
    go->SetActive(false);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    // The routine has been removed, not paused: no tick was added over three more frames and none
    // remains registered.
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_EQ(j.calls.back(), "p.disable");
}

}  // namespace
