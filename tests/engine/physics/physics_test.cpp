/*
 * Runs colliders, triggers, rigid bodies, character controllers and ray or sphere queries in a
 * live engine and compares the outcome with positions worked out by hand. Contact tests hang a
 * listener on an object, move things through their transforms and run a few frames, since the
 * reports arrive while the engine steps. The listeners write into vectors or counters owned by the
 * test. Shapes, gaps, ways of leaving play and controller moves are parameters, so one test body
 * serves all their cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/wake_sources.h"
#include "engine/physics/physics.h"

using namespace hx;

namespace {

// Writes every trigger contact it hears as "enter:<other>" or "exit:<other>".
class ContactLog final : public ComponentOf<ContactLog>, public TriggerListener {
public:
    // Points at a vector owned by the test. The handlers use it unchecked, so it must be set
    // before the first frame that can bring a contact.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Collider* other) override { lines->push_back("enter:" + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { lines->push_back("exit:" + other->gameObject()->name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        GameObject* go = engine.scene().CreateObject(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->SetTrigger(trigger);
        return go;
    }
    void Steps(int frames) { engine.RunFrames(frames); }
    Engine engine;
};

// Triggers reaching one unit from their object's position along x.
void AddBoxTrigger(GameObject* go) {
    auto* c = go->AddComponent<BoxCollider>();
    c->size = glm::vec3(2);
    c->SetTrigger(true);
}
void AddSphereTrigger(GameObject* go) {
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = 1;
    c->SetTrigger(true);
}
// The height stays at its default, as the tests approach along x, where the radius sets the reach.
void AddCapsuleTrigger(GameObject* go) {
    auto* c = go->AddComponent<CapsuleCollider>();
    c->radius = 1;
    c->SetTrigger(true);
}

// The shape is handed over as a function that adds its trigger to an object, so the test body
// never names a collider type.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject*)> addTrigger;
};

class TriggerShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Entering is checked from both sides, leaving from the volume's side. At x = 0.5 the unit box
// covers 0 to 1, within the trigger's reach of 1.
TEST_P(TriggerShapes, EnterAndExitReachBothObjectsOnce) {
    std::vector<std::string> volumeLines, moverLines;
    GameObject* volume = engine.scene().CreateObject("volume");
    GetParam().addTrigger(volume);
    volume->AddComponent<ContactLog>()->lines = &volumeLines;
    GameObject* mover = Box("mover", {10, 0, 0}, glm::vec3(1));
    mover->AddComponent<ContactLog>()->lines = &moverLines;

    // Frames at a distance come first, to show that merely existing in the same world reports
    // nothing.
    Steps(3);
    EXPECT_TRUE(volumeLines.empty());
    mover->transform()->SetPosition({0.5f, 0, 0});
    Steps(3);
    mover->transform()->SetPosition({0.2f, 0, 0});  // still inside: no second enter
    Steps(3);
    EXPECT_EQ(volumeLines, std::vector<std::string>{"enter:mover"});
    EXPECT_EQ(moverLines, std::vector<std::string>{"enter:volume"});
    mover->transform()->SetPosition({10, 0, 0});
    Steps(3);
    EXPECT_EQ(volumeLines, (std::vector<std::string>{"enter:mover", "exit:mover"}));
}

// The last argument supplies the end of each test's name, so the case names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, TriggerShapes,
                         ::testing::Values(ShapeCase{"box", AddBoxTrigger}, ShapeCase{"sphere", AddSphereTrigger},
                                           ShapeCase{"capsule", AddCapsuleTrigger}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger reaching one unit along x from the origin and a unit box beside it, their surfaces `gap` apart: a
// contact exactly when they meet.
struct ReachCase {
    const char* name;
    std::function<void(GameObject*)> addTrigger;
    float gap;
    bool touches;
    // googletest finds this by argument lookup and prints the name when a case fails, in place of
    // the raw bytes of the struct.
    friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerReach : public PhysicsTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TriggerReach, TouchesExactlyWhereTheShapesMeet) {
    const ReachCase& c = GetParam();
    std::vector<std::string> lines;
    GameObject* volume = engine.scene().CreateObject("volume");
    c.addTrigger(volume);
    volume->AddComponent<ContactLog>()->lines = &lines;
    // The trigger ends at x = 1 and the box is half a unit deep, so its near face lies at 1.5 +
    // gap - 0.5 = 1 + gap. With a gap of 0.01 the face is at 1.01, and any collision margin left
    // on a shape would show up as a false contact.
    Box("solid", {1.5f + c.gap, 0, 0}, glm::vec3(1));
    Steps(2);
    EXPECT_EQ(lines, c.touches ? std::vector<std::string>{"enter:solid"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerReach,
                         ::testing::Values(ReachCase{"boxSunk", AddBoxTrigger, -0.3f, true},
                                           ReachCase{"boxJustIn", AddBoxTrigger, -0.01f, true},
                                           ReachCase{"boxJustOut", AddBoxTrigger, 0.01f, false},
                                           ReachCase{"sphereSunk", AddSphereTrigger, -0.3f, true},
                                           ReachCase{"sphereJustIn", AddSphereTrigger, -0.01f, true},
                                           ReachCase{"sphereJustOut", AddSphereTrigger, 0.01f, false},
                                           ReachCase{"capsuleSunk", AddCapsuleTrigger, -0.3f, true},
                                           ReachCase{"capsuleJustIn", AddCapsuleTrigger, -0.01f, true},
                                           ReachCase{"capsuleJustOut", AddCapsuleTrigger, 0.01f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// All four boxes overlap one another, so only the rule about kinds decides who hears what. The
// lists are compared in order, which also holds the reports to the order in which the boxes were
// made.
TEST_F(PhysicsTest, OnlyATriggerMeetingASolidReports) {
    std::vector<std::string> triggerLines, solidLines;
    Box("a", {0, 0, 0}, glm::vec3(2), true)->AddComponent<ContactLog>()->lines = &triggerLines;
    Box("b", {0.5f, 0, 0}, glm::vec3(2), true);
    Box("c", {0, 0.5f, 0}, glm::vec3(2))->AddComponent<ContactLog>()->lines = &solidLines;
    Box("d", {0, 0, 0.5f}, glm::vec3(2));
    Steps(3);
    EXPECT_EQ(triggerLines, (std::vector<std::string>{"enter:c", "enter:d"}));  // never the trigger b
    EXPECT_EQ(solidLines, (std::vector<std::string>{"enter:a", "enter:b"}));    // never the solid d
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheWorldAndReentersWhenEnabled) {
    std::vector<std::string> lines;
    GameObject* volume = Box("volume", {0, 0, 0}, glm::vec3(2), true);
    volume->AddComponent<ContactLog>()->lines = &lines;
    GameObject* mover = Box("mover", {0, 0, 0}, glm::vec3(1));
    Steps(2);
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(2);
    mover->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    // Two enters with no exit between them: switching the collider off is not reported as leaving,
    // yet the overlap counts as new once it is back.
    EXPECT_EQ(lines, (std::vector<std::string>{"enter:mover", "enter:mover"}));
    // Switching off and on again must not register the mover a second time.
    EXPECT_EQ(PhysicsWorld::current()->colliderCount(), 2u);
}

// The object is destroyed at once, inside the report of its own contact, so the rest of that step
// has to cope with a collider that no longer exists.
TEST_F(PhysicsTest, AHandlerDestroyingTheOtherObjectIsSafe) {
    struct Eater final : ComponentOf<Eater>, TriggerListener {
        void OnTriggerEnter(Collider* other) override { other->scene()->DestroyImmediate(other->gameObject()); }
    };
    GameObject* volume = Box("volume", {0, 0, 0}, glm::vec3(2), true);
    volume->AddComponent<Eater>();
    std::vector<std::string> lines;
    GameObject* food = Box("food", {0, 0, 0}, glm::vec3(1));
    food->AddComponent<ContactLog>()->lines = &lines;
    Steps(3);
    EXPECT_EQ(engine.scene().Find("food"), nullptr);
    // The food may or may not have heard of the contact before it was eaten, depending on which
    // side is told first; both are accepted.
    EXPECT_LE(lines.size(), 1u);
}

// Nine triggers reach one solid in the same step, and the first handler takes the solid out of play, as a
// projectile does with the body of the enemy it kills: the other eight hear nothing of it.
struct TakeOutCase {
    const char* name;
    std::function<void(Collider*)> takeOut;
    friend void PrintTo(const TakeOutCase& c, std::ostream* os) { *os << c.name; }
};

class TakenOutInAStep : public PhysicsTest, public ::testing::WithParamInterface<TakeOutCase> {};

TEST_P(TakenOutInAStep, HearsAndIsToldNothingMore) {
    struct Hitter final : ComponentOf<Hitter>, TriggerListener {
        // Shared by all nine hitters, so it counts the reports of the whole step.
        int* hits = nullptr;
        std::function<void(Collider*)> takeOut;
        void OnTriggerEnter(Collider* other) override {
            ++*hits;
            takeOut(other);
        }
    };
    int hits = 0;
    std::vector<std::string> targetLines;
    // Starts 20 units away so that nothing touches while the shots are set up, then moves under
    // them in one go.
    GameObject* target = Box("target", {0, 0, 20}, glm::vec3(1));
    target->AddComponent<ContactLog>()->lines = &targetLines;
    for (int i = 0; i < 9; ++i) {
        GameObject* shot = Box("shot" + std::to_string(i), {0.05f * i, 0, 0}, glm::vec3(0.5f), true);
        auto* hitter = shot->AddComponent<Hitter>();
        hitter->hits = &hits;
        hitter->takeOut = GetParam().takeOut;
    }
    Steps(2);
    // The target now covers x from -0.3 to 0.7. The shots are half a unit wide with centres from 0
    // to 0.4, so together they span -0.25 to 0.65 and each one overlaps it.
    target->transform()->SetPosition({0.2f, 0, 0});  // under all nine at once
    Steps(3);
    EXPECT_EQ(hits, 1);
    // The target may have heard of the first shot before it was taken out, but of no other.
    EXPECT_LE(targetLines.size(), 1u);
}

// The last two cases use Destroy where the test above used DestroyImmediate; the target must fall
// silent in the same step either way.
INSTANTIATE_TEST_SUITE_P(
    Ways, TakenOutInAStep,
    ::testing::Values(TakeOutCase{"switchedOff", [](Collider* c) { c->SetEnabled(false); }},
                      TakeOutCase{"objectDeactivated", [](Collider* c) { c->gameObject()->SetActive(false); }},
                      TakeOutCase{"destroyed", [](Collider* c) { c->scene()->Destroy(c->gameObject()); }},
                      TakeOutCase{"colliderDestroyed", [](Collider* c) { c->scene()->Destroy(c); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The volume covers x from 1.5 to 2.5. Unscaled, the grower ends at 0.5; at scale 4 its half size
// is 0.5 × 4 = 2, which lands inside.
TEST_F(PhysicsTest, AColliderFollowsItsObjectsScale) {
    std::vector<std::string> lines;
    GameObject* volume = Box("volume", {2, 0, 0}, glm::vec3(1), true);
    volume->AddComponent<ContactLog>()->lines = &lines;
    GameObject* grower = Box("grower", {0, 0, 0}, glm::vec3(1));
    Steps(2);
    EXPECT_TRUE(lines.empty());
    grower->transform()->SetLocalScale(glm::vec3(4));  // now reaches x = 2
    Steps(2);
    EXPECT_EQ(lines, std::vector<std::string>{"enter:grower"});
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::current()->Raycast({0, 0, -10}, {0, 0, 1}, 100, hit));
    // Queries must see the scale as well: the ray starts at z = -10 and meets the face at -2, a
    // distance of 8. The unscaled box would give 9.5.
    EXPECT_NEAR(hit.distance, 8, 1e-3f);
}

TEST_F(PhysicsTest, RigidBodyFallsAndComesToRestOnTheFloor) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* piece = engine.scene().CreateObject("piece");
    piece->transform()->SetPosition({0, 2, 0});
    piece->AddComponent<Rigidbody>()->mass = 1;
    auto* box = piece->AddComponent<BoxCollider>();
    box->size = glm::vec3(0.4f);
    box->Refresh();
    Steps(10);
    EXPECT_LT(piece->transform()->position().y, 1.9f);  // falling
    // A frame without a fixed step moves nothing, yet a resting loop must not sleep while a body falls.
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
    Steps(170);
    // The box is 0.4 high, so its centre rests 0.2 above the floor's top at y = 0.
    EXPECT_NEAR(piece->transform()->position().y, 0.2f, 0.05f);
    EXPECT_EQ(engine.SecondsUntilDue(), kNeverDue) << "a body at rest lets the loop sleep";
}

// The duration becomes seconds × 60 steps. The expected height is not read, because every case
// must end at floor level.
struct MoveCase {
    const char* name;
    glm::vec3 velocity;
    float seconds;
    glm::vec3 expected;  // where the controller ends (x, z checked)
    float tolerance;
};

class ControllerMoves : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

// The wall's face is at 4.5 and the radius is 0.5, so the centre stops at x = 4. Moving
// diagonally, x is held there while z still covers 10 × 1 s = 10: the wall takes only the part of
// the velocity that points into it. The wall reaches 20 units each way along z, so its end is
// never passed.
TEST_P(ControllerMoves, SimpleMoveWalksStopsAtWallsAndSlides) {
    const MoveCase& c = GetParam();
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall", {5, 1, 0}, {1, 4, 40});  // its face at x = 4.5
    GameObject* hero = engine.scene().CreateObject("hero");
    hero->transform()->SetPosition({0, 0.05f, 0});
    auto* cc = hero->AddComponent<CharacterController>();
    cc->radius = 0.5f;
    cc->height = 2;
    // With a height of 2, a centre at 1 puts the feet at the object's own position, so a y near 0
    // means standing on the floor.
    cc->center = {0, 1, 0};
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames; ++i) {
        // The move is asked for again before each step, as the velocity is meant for one frame.
        cc->SimpleMove(c.velocity);
        engine.Step();
    }
    const glm::vec3 p = hero->transform()->position();
    EXPECT_NEAR(p.x, c.expected.x, c.tolerance) << c.name;
    EXPECT_NEAR(p.z, c.expected.z, c.tolerance) << c.name;
    EXPECT_NEAR(p.y, 0, 0.1f) << "stays on the floor";
    EXPECT_TRUE(cc->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerMoves,
                         ::testing::Values(MoveCase{"free", {0, 0, 10}, 1, {0, 0, 10}, 0.2f},
                                           MoveCase{"into_wall", {10, 0, 0}, 1, {4, 0, 0}, 0.1f},
                                           MoveCase{"slides_along_wall", {10, 0, 10}, 1, {4, 0, 10}, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The velocity given is zero, so the drop of 3 units within two seconds comes from the
// controller's own falling.
TEST_F(PhysicsTest, ControllerInTheAirFallsToTheFloor) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* hero = engine.scene().CreateObject("hero");
    hero->transform()->SetPosition({0, 3, 0});
    auto* cc = hero->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    for (int i = 0; i < 120; ++i) {
        cc->SimpleMove(glm::vec3(0));
        engine.Step();
    }
    EXPECT_NEAR(hero->transform()->position().y, 0, 0.05f);
}

// The trigger at z = 2 is the closest thing on the ray and must be passed over; the near box's
// face is at 5 - 0.5 = 4.5. No frame is run first, so the query has to know the boxes as soon as
// they are made.
TEST_F(PhysicsTest, RaycastFindsTheNearestSolid) {
    Box("near", {0, 0, 5}, glm::vec3(1));
    Box("far", {0, 0, 9}, glm::vec3(1));
    Box("ghost", {0, 0, 2}, glm::vec3(1), true);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::current()->Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(PhysicsWorld::current()->Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
}

TEST_F(PhysicsTest, ASphereCastMeetsEverySolidOnItsWayNearestFirst) {
    Box("near", {0.6f, 0, 5}, glm::vec3(1));  // off the centre line, within the sphere's reach
    Box("far", {0, 0, 9}, glm::vec3(1));
    Box("ghost", {0, 0, 2}, glm::vec3(1), true);
    Box("beyond", {0, 0, 30}, glm::vec3(1));
    Steps(1);
    // The direction has length 2, yet range and distances must stay in world units; otherwise the
    // box at 30 could come within the range of 20.
    const std::vector<RaycastHit> hits = PhysicsWorld::current()->SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 2}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "near");
    // The box begins at x = 0.1, just beside the centre line, so a thin ray would miss it. The
    // sphere touches its edge about 0.49 before z = 4.5, at roughly 4.01.
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.05f);
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "far");
    // Met head on: the face is at 8.5 and the sphere's surface runs 0.5 ahead of its centre.
    EXPECT_NEAR(hits[1].distance, 8.0f, 0.05f);
    RaycastHit first;
    // The filter turns the near box down, and the cast must go on to the next solid instead of
    // ending there.
    ASSERT_TRUE(PhysicsWorld::current()->SphereCast(
        {0, 0, 0}, 0.5f, {0, 0, 1}, 20, first, [](const Collider& c) { return c.gameObject()->name() != "near"; }));
    EXPECT_EQ(first.collider->gameObject()->name(), "far");
    EXPECT_FALSE(PhysicsWorld::current()->SphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 20, first));
}

}  // namespace
