/*
 * Builds a walkable mesh from box colliders in a live engine scene and checks how agents travel
 * over it. A test places colliders, builds the mesh through the current Navigation or through a
 * surface that builds as it starts, gives an agent a destination, runs frames and reads the
 * agent's transform. Frames are counted at 60 to the second, so each wait follows from distance
 * and speed. Refused builds are judged by the captured error lines and by the mesh being absent
 * afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"

using namespace hx;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject* go = engine.scene().CreateObject(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        // The size is a plain field written after the component was added, and Build usually
        // follows with no frame in between, so the collider is refreshed here.
        box->Refresh();
        return go;
    }
    // The centre at -0.5 with a height of 1 puts the top face at y = 0, where the agents stand; it
    // reaches 20 units each way.
    void Floor() { Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }
    NavMeshAgent* Agent(glm::vec3 at, float speed = 5, float acceleration = 20) {
        GameObject* go = engine.scene().CreateObject("agent");
        go->transform()->SetPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(speed);
        a->SetAcceleration(acceleration);
        return a;
    }
    Navigation& nav() { return *Navigation::current(); }
    Engine engine;
};

// Acceleration 1000 reaches speed 5 almost at once, so the start costs hardly any distance: -10 +
// 5 × 1 s = -5. The whole 20 units take 4 s and the test allows 5.
TEST_F(NavigationTest, AgentWalksToItsDestinationAtItsSpeed) {
    Floor();
    ASSERT_TRUE(nav().Build(engine.scene()));
    NavMeshAgent* a = Agent({-10, 0, 0}, 5, 1000);
    a->SetDestination({10, 0, 0});
    engine.RunFrames(60);
    EXPECT_NEAR(a->transform()->position().x, -5, 0.6f);  // about 5 units in one second
    engine.RunFrames(240);
    EXPECT_NEAR(a->transform()->position().x, 10, 0.3f);
    EXPECT_NEAR(a->transform()->position().z, 0, 0.3f);
}

TEST_F(NavigationTest, AgentWalksAroundAWall) {
    Floor();
    Box("wall", {0, 1, 0}, {2, 2, 20});  // from z = -10 to 10 between the two points
    ASSERT_TRUE(nav().Build(engine.scene()));
    NavMeshAgent* a = Agent({-8, 0, 0}, 8, 1000);
    a->SetDestination({8, 0, 0});
    float widest = 0;
    for (int i = 0; i < 600; ++i) {
        engine.Step();
        const glm::vec3 p = a->transform()->position();
        widest = std::max(widest, std::abs(p.z));
        // Checked after every step, because the final position alone would not tell a detour from
        // a walk straight through.
        ASSERT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 10.0f) << "walked through the wall at " << i;
    }
    EXPECT_GT(widest, 10.0f);
    EXPECT_NEAR(a->transform()->position().x, 8, 0.5f);
}

TEST_F(NavigationTest, StopHoldsTheAgentAndLeavesItsObjectToOthers) {
    Floor();
    ASSERT_TRUE(nav().Build(engine.scene()));
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetDestination({15, 0, 0});
    engine.RunFrames(30);
    a->SetIsStopped(true);
    const float heldAt = a->transform()->position().x;
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(a->transform()->position().x, heldAt);
    // The new height is below the floor on purpose: an agent that still wrote its object's
    // position would lift it back to the mesh.
    a->transform()->SetPosition({heldAt, -1.5f, 3});  // someone else moves it (sinking, a push)
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(a->transform()->position().y, -1.5f);
    a->SetIsStopped(false);  // resumes from where it was put
    engine.RunFrames(240);
    EXPECT_NEAR(a->transform()->position().x, 15, 0.3f);
}

TEST_F(NavigationTest, DisabledAgentLeavesTheCrowdAndReturnsWhenEnabled) {
    Floor();
    ASSERT_TRUE(nav().Build(engine.scene()));
    NavMeshAgent* a = Agent({0, 0, 0});
    EXPECT_TRUE(a->onNavMesh());
    a->SetEnabled(false);
    EXPECT_FALSE(a->onNavMesh());
    // A destination given while the agent is disabled must be kept, since nothing sets it again
    // after enabling.
    a->SetDestination({5, 0, 0});
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0);
    a->SetEnabled(true);
    engine.RunFrames(120);
    EXPECT_NEAR(a->transform()->position().x, 5, 0.3f);
}

// The usual order is reversed: agent and destination come first, and the later build must pick up
// both. Six units at speed 5 take little over a second of the two allowed.
TEST_F(NavigationTest, AgentsMadeBeforeTheMeshJoinWhenItIsBuilt) {
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetDestination({0, 0, 6});
    EXPECT_FALSE(a->onNavMesh());
    Floor();
    ASSERT_TRUE(nav().Build(engine.scene()));
    engine.RunFrames(120);
    EXPECT_NEAR(a->transform()->position().z, 6, 0.3f);
}

TEST_F(NavigationTest, NothingToWalkOnIsReportedOnce) {
    LogCapture log;
    EXPECT_FALSE(nav().Build(engine.scene()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(nav().hasMesh());
    engine.RunFrames(2);  // agents without a mesh stand
}

// A surface whose settings would crash the builder or exhaust memory is refused with one line naming it,
// before anything is allocated; the scene then has no mesh (a good mesh built before is gone too) and its
// agents stand.
TEST_F(NavigationTest, AHostileSurfaceIsRefusedByNameAndLeavesTheSceneWithoutNavigation) {
    struct Case {
        const char* field;
        float value;
        std::string why;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is listed because it fails every ordered comparison, so a check that only looks for too
    // small or too large would let it through. Height 19 lies within 0.1 to 20 and is refused for
    // its cell count instead: 19 / 0.05 = 380, above 255.
    const std::vector<Case> cases = {
        {"cellSize", 0, "cellSize 0 is outside 0.05 to 10"},
        {"cellSize", -1, "cellSize -1 is outside 0.05 to 10"},
        {"cellSize", nan, "cellSize nan is outside 0.05 to 10"},
        {"cellSize", 0.02f, "cellSize 0.02 is outside 0.05 to 10"},
        {"cellHeight", 0, "cellHeight 0 is outside 0.01 to 2"},
        {"agentRadius", -0.5f, "agentRadius -0.5 is outside 0 to 2"},
        {"agentRadius", 1e30f, "agentRadius 1e+30 is outside 0 to 2"},
        {"agentHeight", 0, "agentHeight 0 is outside 0.1 to 20"},
        {"agentHeight", 19, "agentHeight 19 is more than 255 cells of cellHeight 0.05"},
        {"agentClimb", 3, "agentClimb 3 is outside 0 to 2"},
    };
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        // A good mesh exists before each refusal, so hasMesh being false later proves that the old
        // one was dropped.
        ASSERT_TRUE(nav().Build(engine.scene()));
        GameObject* arena = engine.scene().CreateObject("Arena");
        GameObject* holder = engine.scene().CreateObject("Nav", arena->transform());
        auto* surface = holder->AddComponent<NavMeshSurface>();
        // Picks the member to spoil by its name and writes through the pointer; it must happen
        // before the first frame, when the surface builds.
        std::map<std::string, float*>{{"cellSize", &surface->cellSize},
                                      {"cellHeight", &surface->cellHeight},
                                      {"agentRadius", &surface->agentRadius},
                                      {"agentHeight", &surface->agentHeight},
                                      {"agentClimb", &surface->agentClimb}}
            .at(c.field)[0] = c.value;
        NavMeshAgent* a = Agent({0, 0, 0});
        a->SetDestination({5, 0, 0});
        LogCapture log;
        engine.RunFrames(30);  // the surface builds as it starts
        // The whole list is compared, so a refusal repeated on later frames would fail too.
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  std::vector<std::string>{"navigation mesh of Arena/Nav: " + c.why + "; the scene has no navigation"});
        EXPECT_FALSE(nav().hasMesh());
        EXPECT_FALSE(a->onNavMesh());
        EXPECT_FLOAT_EQ(a->transform()->position().x, 0);
        // All cases share one scene, so this case's surface and agent go before the floor is built
        // again.
        engine.scene().DestroyImmediate(arena);
        engine.scene().DestroyImmediate(a->gameObject());
    }
}

// Along x the span runs from -20 to 1000000.5, and 1000020.5 / 0.3 rounds up to 3333402 cells;
// along z, 40 / 0.3 rounds up to 134.
TEST_F(NavigationTest, CollidersTooFarApartForTheGridAreRefused) {
    Floor();
    Box("far", {1e6f, -0.5f, 0}, {1, 1, 1});
    LogCapture log;
    EXPECT_FALSE(nav().Build(engine.scene()));
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"navigation mesh: the colliders span 3333402 × 134 cells of cellSize 0.3, more "
                                       "than 1048576; the scene has no navigation"});
}

}  // namespace
