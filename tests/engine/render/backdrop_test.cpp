/*
 * Checks when the first blended sprite of a camera pass counts as its backdrop, which changes make
 * a kept picture of that backdrop or of the whole pass stale, and which passes can be drawn on
 * their own. Each case builds a new Scenery, changes it through a callback or a few camera fields,
 * and hands its camera to BuildCameraPass. The tests then read the backdrop index from the pass,
 * compare keys taken before and after the change, or ask DrawsOnItsOwn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/backdrop.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/still_pass.h"
#include "render_fixtures.h"

namespace hx {
namespace {

// A camera at z = -10 looking along +z, a full-view sprite far behind (queue 1000, as the puzzle's
// background is) and an opaque cube in front of it.
struct Scenery {
    // Members are initialised in the order they are declared, and later ones use earlier ones:
    // scene refers into engine, and AddSprite needs scene and the texture. Moving sprite or block
    // above scene would use the reference before it is bound.
    Engine engine{EngineConfig{.screenWidth = 450, .screenHeight = 800}};
    Scene& scene = engine.scene();
    Camera* camera = test::AddCamera(scene, "Main Camera", {0, 0, -10}, {0, 0, 0});
    std::shared_ptr<Texture> texture = test::MakeTexture(4, 4, {0, 128, 255, 255});
    SpriteRenderer* sprite = AddSprite(texture, 40);
    GameObject* block = test::AddBlock(scene, test::MakeCube(), test::MakeMaterial("unlit", glm::vec4(1)), {0, 0, 3});

    SpriteRenderer* AddSprite(const std::shared_ptr<Texture>& tex, float z) {
        GameObject* go = scene.CreateObject("Background");
        go->transform()->SetLocalPosition({0, 0, z});
        go->transform()->SetLocalScale({400, 400, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Whole(tex);
        sr->renderQueue = 1000;
        return sr;
    }
};

TEST(Backdrop, IsTheFirstBlendedSpriteWhenItLiesBehindEveryOpaqueBatch) {
    struct Case {
        const char* name;
        std::function<void(Scenery&)> change;
        bool found;
    };
    const Case cases[] = {
        {"behind the cube", [](Scenery&) {}, true},
        {"no opaque batch at all", [](Scenery& t) { t.block->SetActive(false); }, true},
        {"a cube behind the sprite",
         [](Scenery& t) {
             // The cube reaches half a unit each way, so it now spans z 44.5 to 45.5. The sprite
             // at 40 has to cover it and so cannot be what lies behind everything opaque.
             t.block->transform()->SetLocalPosition({0, 0, 45});
         },
         false},
        // The cube's far face at the sprite's depth: the depth test lets the sprite through there.
        {"a cube touching the sprite",
         [](Scenery& t) {
             // 39.5 + 0.5 = 40, exactly the sprite's own depth: a tie does not count as behind.
             t.block->transform()->SetLocalPosition({0, 0, 39.5f});
         },
         false},
        {"a tilted sprite reaching in front of the cube",
         [](Scenery& t) {
             t.sprite->transform()->SetLocalScale({2000, 400, 1});  // 80 units wide, reaching 39 units nearer
             // Half the width is 40, and 40 × sin 80° is about 39.4, so one edge comes to z = 0.6,
             // in front of the cube, while the sprite's centre stays at 40. Judging by the centre
             // alone would wrongly find a backdrop.
             t.sprite->transform()->SetLocalEulerAngles({0, 80, 0});
         },
         false},
        {"a camera clearing depth only", [](Scenery& t) { t.camera->clearFlags = CameraClear::Depth; }, false},
        {"a camera clearing nothing", [](Scenery& t) { t.camera->clearFlags = CameraClear::Nothing; }, false},
        {"a see-through clear colour", [](Scenery& t) { t.camera->backgroundColor.w = 0.5f; }, false},
        {"a blended mesh drawn first",
         [](Scenery& t) {
             // Queue 900 goes before the sprite's 1000, so the mesh is the first blended batch and
             // the sprite no longer follows the opaque ones directly.
             test::AddBlock(t.scene, test::MakeCube(), test::MakeMaterial("unlit_transparent", glm::vec4(1), 900),
                            {0, 0, 1});
         },
         false},
        {"two sprites in one batch",
         [](Scenery& t) {
             // The same texture and queue put both sprites in one batch. Both lie behind the cube,
             // so it is the second instance alone that rules the batch out.
             SpriteRenderer* other = t.AddSprite(t.texture, 30);
             other->renderQueue = 1000;
         },
         false},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that one case's change cannot leak into the next.
        Scenery t;
        c.change(t);
        const CameraPass pass = BuildCameraPass(*t.camera);
        if (c.found) {
            // The backdrop is an index into batches, the first one after the opaque ones; with the
            // cube hidden it is 0. ASSERT leaves the test here, before a -1 could be cast to a
            // huge index on the next line.
            ASSERT_EQ(pass.backdrop, static_cast<int>(pass.opaqueCount)) << c.name;
            EXPECT_EQ(pass.batches[static_cast<size_t>(pass.backdrop)].texture, t.texture) << c.name;
        } else {
            EXPECT_EQ(pass.backdrop, -1) << c.name;
        }
    }
}

// What makes a kept picture stale: the backdrop's key changes with its sprite, camera and viewport only; the
// whole pass's key with whatever the pass draws, and with nothing else.
TEST(Backdrop, ItsKeyAndTheWholePassKeyChangeWithWhatEachPictureShows) {
    struct Case {
        const char* name;
        std::function<void(Scenery&)> change;
        // Used only for the keys taken after the change; those before it use the full size. The
        // viewport case therefore changes nothing in the scene and differs by 450 × 700 alone.
        glm::ivec2 size;
        bool backdropStale, passStale;
    };
    const glm::ivec2 full(450, 800);
    // Two cases raise a version while the mesh or texture object stays the same, so keys comparing
    // nothing but pointers would miss them.
    const Case cases[] = {
        {"nothing", [](Scenery&) {}, full, false, false},
        {"an object on a layer the camera does not see",
         [](Scenery& t) {
             t.scene.Find("Unseen")->transform()->SetLocalPosition({1, 0, 3});
         },
         full, false, false},
        {"the opaque cube moved",
         [](Scenery& t) {
             t.block->transform()->SetLocalPosition({1, 1, 2});
         },
         full, false, true},
        {"the cube tinted",
         [](Scenery& t) {
             t.block->GetComponent<MeshRenderer>()->material()->color = {1, 0, 0, 1};
         },
         full, false, true},
        {"the cube's mesh changed", [](Scenery& t) { ++t.block->GetComponent<MeshFilter>()->mesh()->version; }, full,
         false, true},
        {"the cube hidden", [](Scenery& t) { t.block->SetActive(false); }, full, false, true},
        {"the sprite moved",
         [](Scenery& t) {
             t.sprite->transform()->SetLocalPosition({0.5f, 0, 40});
         },
         full, true, true},
        {"the sprite scaled",
         [](Scenery& t) {
             t.sprite->transform()->SetLocalScale({300, 400, 1});
         },
         full, true, true},
        {"the sprite tinted",
         [](Scenery& t) {
             t.sprite->color = {1, 1, 1, 0.5f};
         },
         full, true, true},
        {"another sprite of the same texture",
         [](Scenery& t) {
             // The left two of the texture's four columns: the texture is unchanged, so the key
             // has to tell the sprites apart by their part of it.
             t.sprite->sprite = Sprite::Create(t.texture, {0, 0, 2, 4});
         },
         full, true, true},
        {"another texture",
         [](Scenery& t) {
             t.sprite->sprite = Sprite::Whole(test::MakeTexture(4, 4, {9, 9, 9, 255}));
         },
         full, true, true},
        {"the texture's pixels", [](Scenery& t) { ++t.texture->version; }, full, true, true},
        {"the camera moved",
         [](Scenery& t) {
             t.camera->transform()->SetLocalPosition({0, 0.25f, -10});
         },
         full, true, true},
        {"the camera's size", [](Scenery& t) { t.camera->orthographicSize = 4; }, full, true, true},
        {"the clear colour",
         [](Scenery& t) {
             t.camera->backgroundColor = {1, 0, 0, 1};
         },
         full, true, true},
        {"the viewport's size", [](Scenery&) {}, {450, 700}, true, true},
    };
    for (const Case& c : cases) {
        Scenery t;
        test::AddBlock(t.scene, test::MakeCube(), test::MakeMaterial("unlit", glm::vec4(1)), {0, 0, 3}, "Unseen")
            ->SetLayer(8);
        // Bit 0 alone, which leaves out layer 8 of the Unseen cube. It has to be set before the
        // first pass is built, or that pass would already draw the cube.
        t.camera->cullingMask = 1;
        const CameraPass before = BuildCameraPass(*t.camera);
        ASSERT_GE(before.backdrop, 0);
        // Both keys are taken before the change runs; taken after it, they would already describe
        // the changed scene.
        const PassKey drawn = KeyOfBackdrop(before, full);
        const PassKey passDrawn = KeyOfPass(before, full);
        c.change(t);
        const CameraPass after = BuildCameraPass(*t.camera);
        // The changes must all leave a backdrop in place, since the key below is that of a
        // backdrop.
        ASSERT_GE(after.backdrop, 0) << c.name;
        EXPECT_EQ(!(KeyOfBackdrop(after, c.size) == drawn), c.backdropStale) << c.name;
        EXPECT_EQ(!(KeyOfPass(after, c.size) == passDrawn), c.passStale) << c.name;
    }
}

TEST(StillPass, OnlyAPassClearingToAnOpaqueColourDrawsOnItsOwn) {
    // Depth and Nothing keep alpha 1, so the clear flag alone decides them, while SolidColor at
    // 0.5 differs from the first case in alpha alone.
    const struct {
        CameraClear clear;
        float alpha;
        bool own;
    } cases[] = {{CameraClear::SolidColor, 1, true},
                 {CameraClear::Skybox, 1, true},
                 {CameraClear::SolidColor, 0.5f, false},
                 {CameraClear::Depth, 1, false},
                 {CameraClear::Nothing, 1, false}};
    for (const auto& c : cases) {
        Scenery t;
        t.camera->clearFlags = c.clear;
        t.camera->backgroundColor.w = c.alpha;
        EXPECT_EQ(DrawsOnItsOwn(BuildCameraPass(*t.camera)), c.own)
            << static_cast<int>(c.clear) << " alpha " << c.alpha;
    }
}

}  // namespace
}  // namespace hx
