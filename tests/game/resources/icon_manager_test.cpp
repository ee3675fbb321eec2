// IconManager through the asset loader: pictures onto UI images as new whole-texture sprites, materials onto
// mesh renderers, and what a load of the wrong kind or for a vanished target does.
#include <gtest/gtest.h>

#include "app/test_state.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "framework/event_center.h"
#include "framework/singleton.h"
#include "framework/tick.h"
#include "resources/icon_manager.h"
#include "resources/object_cache.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"

namespace {

class IconManagerTest : public ::testing::Test {
protected:
    // Uses the project's own resources folder, so the paths and picture sizes in these tests are
    // those of real assets. The image and the mesh renderer sit on separate objects, so a test can
    // aim at one without touching the other.
    IconManagerTest() {
        ResetGameStateForTests();
        hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
        RoutineManager::Init(engine.scene().CreateObject("Main"));
        imageGo = engine.scene().CreateObject("icon");
        image = imageGo->AddComponent<hx::UiImage>();
        renderer = engine.scene().CreateObject("block")->AddComponent<hx::MeshRenderer>();
    }
    ~IconManagerTest() override { ResetGameStateForTests(); }

    IconManager& icons() { return *IconManager::instance(); }
    void Frames(int n = 3) { engine.RunFrames(n); }

    hx::Engine engine;
    hx::LogCapture log;
    // These three belong to the scene inside the engine; the fixture only borrows them and must
    // not delete them.
    hx::GameObject* imageGo;
    hx::UiImage* image;
    hx::MeshRenderer* renderer;
};

TEST(IconSprite, CoversTheWholeTextureWithItsPivotAtTheLowerLeft) {
    auto texture = std::make_shared<hx::Texture>();
    texture->width = 128;
    texture->height = 64;
    const auto sprite = IconManager::SpriteOf(texture);
    ASSERT_NE(sprite, nullptr);
    // The rectangle is x, y, width, height in pixels, so a texture of 128 by 64 gives (0, 0, 128,
    // 64).
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 128, 64));
    EXPECT_EQ(sprite->pivot, glm::vec2(0, 0));
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_NE(IconManager::SpriteOf(texture), sprite);  // a new sprite per load
}

TEST_F(IconManagerTest, APictureBecomesTheImagesOverrideSprite) {
    icons().SetIcon(image, "Ui/button/small");
    EXPECT_EQ(image->overrideSprite, nullptr);  // the load answers in a later frame
    Frames();
    ASSERT_NE(image->overrideSprite, nullptr);
    // The sprite takes the size of the loaded picture, 260 by 100 here and 96 by 96 for the
    // diamond below. The tests use these sizes to tell which picture arrived.
    EXPECT_EQ(image->overrideSprite->rect, glm::vec4(0, 0, 260, 100));

    // Through the scene object: the image on it.
    icons().SetIcon(imageGo, "Ui/icon/diamond");
    Frames();
    EXPECT_EQ(image->overrideSprite->rect, glm::vec4(0, 0, 96, 96));
}

TEST_F(IconManagerTest, AnEmptyPathOrMissingTargetLoadsNothing) {
    // A sprite is put in place beforehand, because an image that started empty could not show the
    // difference between being left alone and being cleared.
    auto kept = IconManager::SpriteOf(std::make_shared<hx::Texture>());
    image->overrideSprite = kept;
    icons().SetIcon(image, "");
    // SetIcon is overloaded for an image and for a scene object, so a bare nullptr would be
    // ambiguous; the casts pick the overload under test.
    icons().SetIcon(static_cast<hx::UiImage*>(nullptr), "Ui/icon/diamond");
    icons().SetIcon(static_cast<hx::GameObject*>(nullptr), "Ui/icon/diamond");
    icons().SetMaterial(nullptr, "Material/Box");
    EXPECT_EQ(hx::Assets::current()->pendingCount(), 0u);
    Frames();
    EXPECT_EQ(image->overrideSprite, kept);
}

// A load that succeeds with another kind of asset counts as an answer and sets the target to null.
// That differs from a load that fails, which leaves the target as it was.
TEST_F(IconManagerTest, AnAssetOfTheWrongKindClearsTheTarget) {
    image->overrideSprite = IconManager::SpriteOf(std::make_shared<hx::Texture>());
    icons().SetIcon(image, "Material/Box");
    Frames();
    EXPECT_EQ(image->overrideSprite, nullptr);

    // A proper material goes on first, so the null at the end is a change made by the second load.
    icons().SetMaterial(renderer, "Material/Box");
    Frames();
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    icons().SetMaterial(renderer, "Ui/icon/diamond");
    Frames();
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
}

TEST_F(IconManagerTest, TheLoadThatFinishesLastWins) {
    // Both loads are in flight for the same image and neither cancels the other. The diamond is
    // asked for second and is applied second, so 96 by 96 remains and not 260 by 100.
    icons().SetIcon(image, "Ui/button/small");
    icons().SetIcon(image, "Ui/icon/diamond");
    Frames();
    ASSERT_NE(image->overrideSprite, nullptr);
    EXPECT_EQ(image->overrideSprite->rect, glm::vec4(0, 0, 96, 96));
}

TEST_F(IconManagerTest, AFailedLoadOrAVanishedTargetChangesNothing) {
    auto kept = IconManager::SpriteOf(std::make_shared<hx::Texture>());
    image->overrideSprite = kept;
    icons().SetIcon(image, "Ui/icon/none");
    Frames();
    EXPECT_EQ(image->overrideSprite, kept);
    EXPECT_TRUE(log.Contains("Ui/icon/none"));

    hx::GameObject* other = engine.scene().CreateObject("other");
    other->AddComponent<hx::UiImage>();
    icons().SetIcon(other, "Ui/icon/diamond");
    // Destroyed after the request and before its answer, so the callback runs for a target that no
    // longer exists.
    engine.scene().Destroy(other);
    EXPECT_NO_FATAL_FAILURE(Frames());

    hx::GameObject* plain = engine.scene().CreateObject("no image");
    icons().SetIcon(plain, "Ui/icon/diamond");  // a scene object without an image: nothing to set
    EXPECT_NO_FATAL_FAILURE(Frames());
}

}  // namespace
