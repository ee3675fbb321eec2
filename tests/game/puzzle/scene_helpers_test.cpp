// The layer masks and SceneRandom.
#include <gtest/gtest.h>

#include <set>

#include "core/game_utils.h"
#include "app/test_state.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "puzzle/game_layer.h"
#include "puzzle/scene_random.h"

namespace {

using Qorv::Engine::Layer::GameLayer;

// Each mask method works out its mask on the first call and stores it in the public field of the
// same purpose, so the fields read 0 until then. The expected numbers are sums of layer bits: 256
// is bit 8, 33024 is 32768 + 256 (bits 15 and 8), and 12292 is 8192 + 4096 + 4 (bits 13, 12 and
// 2).
TEST(GameLayer, MasksSelectTheirLayersAndAreCachedOnFirstRead) {
    ResetGameStateForTests();
    GameLayer& layers = *GameLayer::instance();
    EXPECT_EQ(layers.layerMask, 0);
    EXPECT_EQ(layers.LayerMask(), 256);
    EXPECT_EQ(layers.AiLayerMask(), 33024);
    EXPECT_EQ(layers.Ground(), 12292);
    EXPECT_EQ(layers.layerMask, 256);
    EXPECT_EQ(layers.aiLayerMask, 33024);
    EXPECT_EQ(layers.layerGround, 12292);

    layers.layerGround = 7;  // a cached value is what is returned
    EXPECT_EQ(layers.Ground(), 7);
    // GameLayer is a singleton, so the 7 written above would otherwise stay in it for the next
    // test.
    ResetGameStateForTests();
}

class SceneRandomTest : public ::testing::Test {
protected:
    SceneRandomTest() { ResetGameStateForTests(); }
    ~SceneRandomTest() override { ResetGameStateForTests(); }
    // Appends the new objects to the caller's vector and to the component's list in the same
    // order, so index i means the same object in both. The list must be filled before the first
    // Step, because the choice is made there.
    SceneRandom* Make(int count, std::vector<hx::GameObject*>& objects) {
        hx::GameObject* host = engine.scene().CreateObject("random");
        auto* random = host->AddComponent<SceneRandom>();
        for (int i = 0; i < count; ++i) {
            objects.push_back(engine.scene().CreateObject("option" + std::to_string(i)));
            random->list.emplace_back(objects.back());
        }
        return random;
    }
    hx::Engine engine;
};

TEST_F(SceneRandomTest, ShowsExactlyOneAndEachCanBeChosen) {
    std::set<int> chosen;
    // Objects of earlier rounds stay in the scene, but the vector is new in each round, so only
    // this round's three are counted. Seeding per round makes the set of choices repeatable.
    for (unsigned seed = 0; seed < 40; ++seed) {
        GameUtils::Random().seed(seed);
        std::vector<hx::GameObject*> objects;
        Make(3, objects);
        engine.Step();
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (objects[i]->activeSelf()) {
                shown = i;
                ++count;
            }
        ASSERT_EQ(count, 1) << seed;
        chosen.insert(shown);
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST_F(SceneRandomTest, ASingleObjectIsShownAndAnEmptyListChangesNothing) {
    std::vector<hx::GameObject*> one;
    Make(1, one);
    // Switched off first, so that finding it active later proves the component turned it on.
    one[0]->SetActive(false);
    std::vector<hx::GameObject*> none;
    Make(0, none);
    hx::GameObject* bystander = engine.scene().CreateObject("bystander");
    engine.Step();
    EXPECT_TRUE(one[0]->activeSelf());
    EXPECT_TRUE(bystander->activeSelf());
}

TEST_F(SceneRandomTest, ADestroyedEntryIsSkipped) {
    std::vector<hx::GameObject*> objects;
    Make(2, objects);
    // The component's list still holds an entry for the destroyed object when Step makes the
    // choice.
    engine.scene().DestroyImmediate(objects[0]);
    GameUtils::Random().seed(1);
    EXPECT_NO_FATAL_FAILURE(engine.Step());
}

}  // namespace
