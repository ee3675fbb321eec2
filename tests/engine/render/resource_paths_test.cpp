/*
 * Checks how mesh, material and sprite paths turn into resources on components, and who shares the
 * result. The fixture's tests load through an asset store installed in a headless engine: one
 * instantiates a template, the others set path fields on an inactive object and read the
 * components after activating it. The last test needs no files and follows a material from shared
 * to own copy.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixtures.h"

namespace hx {
namespace {

class ResourcePaths : public ::testing::Test {
protected:
    Engine engine;
    // Members initialise in declaration order, so the engine must stay above the assets installed
    // into it.
    Assets& assets = InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
};

TEST_F(ResourcePaths, CopiesOfATemplateHoldTheirMeshAndMaterialEvenWhenHidden) {
    GameObject* templ = assets.LoadTemplate("Model/Box");
    ASSERT_NE(templ, nullptr);
    GameObject* hidden = engine.scene().CreateObject("Hidden");
    hidden->SetActive(false);
    // The parent is inactive, so the copy never becomes active in the scene; its mesh and material
    // must be there regardless.
    GameObject* copy = engine.scene().Instantiate(*templ, hidden->transform());
    const auto* filter = copy->GetComponent<MeshFilter>();
    const auto* renderer = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(filter->mesh(), nullptr);
    EXPECT_FALSE(filter->mesh()->indices.empty());
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue, 2000);
    EXPECT_NE(renderer->sharedMaterial()->mainTexture, nullptr);
    // A second copy shares the cached mesh and material.
    GameObject* again = engine.scene().Instantiate(*templ);
    // Comparing shared_ptrs compares addresses: this asks for the same object, not an equal one.
    EXPECT_EQ(again->GetComponent<MeshFilter>()->mesh(), filter->mesh());
    EXPECT_EQ(again->GetComponent<MeshRenderer>()->sharedMaterial(), renderer->sharedMaterial());
}

TEST_F(ResourcePaths, SpriteRendererShowsTheWholeTextureOfItsPath) {
    GameObject* go = engine.scene().CreateObject("Bg");
    // Inactive while the path is set, so that waking finds it already filled in.
    go->SetActive(false);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->spritePath = "Texture/bg/1";
    go->SetActive(true);  // wakes
    ASSERT_NE(sr->sprite, nullptr);
    ASSERT_NE(sr->sprite->texture, nullptr);
    const Texture& t = *sr->sprite->texture;
    EXPECT_GT(t.width, 0);
    EXPECT_EQ(sr->sprite->rect, glm::vec4(0, 0, t.width, t.height));
    EXPECT_EQ(sr->sprite->pivot, glm::vec2(0.5f, 0.5f));
}

TEST_F(ResourcePaths, AMissingPathLeavesNothingToDrawAndTheGameGoesOn) {
    // Captures from before the activation below, whose errors are counted at the end.
    LogCapture log;
    GameObject* go = engine.scene().CreateObject("Broken");
    go->SetActive(false);
    go->AddComponent<MeshFilter>()->meshPath = "Model/NoSuchMesh";
    go->AddComponent<MeshRenderer>()->materialPath = "Material/NoSuchMaterial";
    go->AddComponent<SpriteRenderer>()->spritePath = "../outside";
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<MeshFilter>()->mesh(), nullptr);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite, nullptr);
    // At least one error for each of the three bad paths.
    EXPECT_GE(log.Count(LogLevel::Error), 3u);
}

TEST(MeshRendererMaterial, OwnCopyOnFirstUseAndCopiesOfTheObjectShareIt) {
    Engine engine;
    auto shared = test::MakeMaterial("lit", glm::vec4(1));
    GameObject* a = test::AddBlock(engine.scene(), test::MakeCube(), shared, {});
    auto* ra = a->GetComponent<MeshRenderer>();
    const auto own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own) << "asked again: the same copy";
    // Changing the own copy must leave the shared material at the fixture's default queue of 2000.
    own->renderQueue = 3003;
    EXPECT_EQ(shared->renderQueue, 2000);
    // A copy of the object starts from that material as its shared one and makes its own on demand.
    auto* rb = engine.scene().Instantiate(*a)->GetComponent<MeshRenderer>();
    EXPECT_EQ(rb->sharedMaterial(), own);
    EXPECT_NE(rb->material(), own);
    // 3003 was set on the first object's own material, so the second's copy was made from that
    // one.
    EXPECT_EQ(rb->material()->renderQueue, 3003);
}

}  // namespace
}  // namespace hx
