/*
 * Checks how a scene becomes draw batches: what is grouped, in what order, what is left out of
 * view, and when a plan is kept from the frame before. The fixture gives each test its own engine,
 * scene and camera; tests add objects, then call BuildCameraPass for one camera, BuildFramePlan
 * for all of them, or UpdateFramePlan to refresh a plan in place. Expected orders come from world
 * z, which most blocks carry as their mark. The tests at the end need no scene: they fill a
 * DrawBatch by hand and ask ShowsTopMipOnly about it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixtures.h"

namespace hx {
namespace {

// A camera at z = -10 looking along +z: larger z is farther.
class FramePlan : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.screenWidth = 450, .screenHeight = 800}};
    Scene& scene = engine.scene();
    std::shared_ptr<Mesh> cube = test::MakeCube();
    // Built just like cube but a separate object. Batches split by mesh object, so equal geometry
    // is enough to tell them apart.
    std::shared_ptr<Mesh> hollow = test::MakeCube();
    Camera* camera = test::AddCamera(scene, "Main Camera", {0, 0, -10}, {0, 0, 0});

    // Builds from the scene as it stands at the call, so a test changes something and calls this
    // again to see the effect.
    CameraPass Pass() { return BuildCameraPass(*camera); }

    // Reads z from the translation column of each model matrix, in draw order. The camera looks
    // straight along +z, so a smaller z is nearer and the list shows the sorting directly.
    static std::vector<float> Depths(const DrawBatch& b) {
        std::vector<float> z;
        for (const auto& i : b.instances) z.push_back(i.model[3].z);
        return z;
    }
};

TEST_F(FramePlan, OpaqueBlocksSharingMeshAndMaterialAreOneInstancedBatchFrontToBack) {
    auto mat = test::MakeMaterial("lit", glm::vec4(1));
    // Added out of order, so that the sorted result below cannot come from the order of creation.
    for (float z : {4.0f, 1.0f, 3.0f, 2.0f}) test::AddBlock(scene, cube, mat, {0, 0, z});
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 1u);
    EXPECT_EQ(pass.opaqueCount, 1u);
    const DrawBatch& b = pass.batches[0];
    EXPECT_EQ(b.blend, BlendMode::Opaque);
    EXPECT_TRUE(b.depthWrite);
    EXPECT_EQ(b.program, ShaderProgram::Lit);
    EXPECT_EQ(Depths(b), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(FramePlan, OpaqueGroupsSplitByMeshAndMaterialAndGoByQueueThenNearest) {
    auto near = test::MakeMaterial("unlit", glm::vec4(1), 2000);
    auto late = test::MakeMaterial("unlit", glm::vec4(1), 2450);
    auto other = test::MakeMaterial("unlit", glm::vec4(1), 2000);
    test::AddBlock(scene, cube, late, {0, 0, 0});  // nearest, but a later queue
    // Equal in settings to near but another object, so it gets its own batch. Groups of one queue
    // go by their nearest block: hollow at 1, near at 3, other at 5. The block of near at 6 is
    // farther than other's but still draws with its group.
    test::AddBlock(scene, cube, other, {0, 0, 5});
    test::AddBlock(scene, cube, near, {0, 0, 3});
    test::AddBlock(scene, hollow, near, {0, 0, 1});  // another mesh: its own batch
    test::AddBlock(scene, cube, near, {0, 0, 6});
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 4u);
    EXPECT_EQ(pass.batches[0].mesh, hollow);
    EXPECT_EQ(pass.batches[1].material, near);
    EXPECT_EQ(Depths(pass.batches[1]), (std::vector<float>{3, 6}));
    EXPECT_EQ(pass.batches[2].material, other);
    EXPECT_EQ(pass.batches[3].material, late);
}

TEST_F(FramePlan, TransparentQueuesDrawInQueueOrderWhateverTheirDistance) {
    // The diagonal runs of the puzzle: a run's blocks hold materials of queues 3000, 2999, 3003, 3002, 3000.
    std::vector<std::shared_ptr<Material>> set;
    for (int q : {3000, 2999, 3003, 3002, 3000}) set.push_back(test::MakeMaterial("lit", glm::vec4(1), q));
    // Side by side within the camera's view (x within ±2.8), farther one after another.
    for (int i = 0; i < 5; ++i) test::AddBlock(scene, i == 2 ? hollow : cube, set[i], {0.5f * i, 0, float(i)});
    auto opaque = test::MakeMaterial("lit", glm::vec4(1), 2000);
    // The farthest block of all, yet in the first batch: the opaque part of a pass comes before
    // the blended queues.
    test::AddBlock(scene, cube, opaque, {0, 0, 20});
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.opaqueCount, 1u);
    std::vector<int> queues;
    for (size_t i = pass.opaqueCount; i < pass.batches.size(); ++i) {
        queues.push_back(pass.batches[i].queue);
        // Full alpha does not make these blocks opaque batches; their queue puts them among the
        // blended ones.
        EXPECT_EQ(pass.batches[i].blend, BlendMode::Alpha);
        EXPECT_TRUE(pass.batches[i].depthWrite) << "a lit material writes depth in any queue";
    }
    // Queue 3000 holds two materials: the farther block first.
    EXPECT_EQ(queues, (std::vector<int>{2999, 3000, 3000, 3002, 3003}));
    EXPECT_EQ(pass.batches[2].material, set[4]);
    EXPECT_EQ(pass.batches[3].material, set[0]);
    EXPECT_EQ(pass.batches[5].mesh, hollow);
}

// These materials write no depth, so only the draw order puts nearer blocks over farther ones.
// Gathering the block at 6 with those at 9 and 8 would draw it before the farther one at 7, hence
// three batches: 9 and 8, then 7, then 6.
TEST_F(FramePlan, TransparentNeighboursMergeButInterleavedMaterialsKeepTheirOrder) {
    auto a = test::MakeMaterial("unlit_transparent", glm::vec4(1, 1, 1, 0.5f), 3000);
    auto b = test::MakeMaterial("unlit_transparent", glm::vec4(1, 1, 1, 0.5f), 3000);
    for (float z : {9.0f, 8.0f}) test::AddBlock(scene, cube, a, {0, 0, z});
    test::AddBlock(scene, cube, b, {0, 0, 7});
    test::AddBlock(scene, cube, a, {0, 0, 6});
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 3u);
    EXPECT_EQ(pass.batches[0].material, a);
    EXPECT_EQ(Depths(pass.batches[0]), (std::vector<float>{9, 8}));
    EXPECT_EQ(pass.batches[1].material, b);
    EXPECT_EQ(pass.batches[2].material, a);
    EXPECT_FALSE(pass.batches[0].depthWrite);
}

TEST_F(FramePlan, SolidBlocksInALaterQueueGatherByMaterialWithinTheirQueue) {
    // Lit blocks at full alpha write depth, so the depth buffer orders them: A B A by distance is two batches,
    // A placed where its farthest block stands. A half-transparent block keeps its place.
    auto a = test::MakeMaterial("lit", glm::vec4(1), 3000);
    auto b = test::MakeMaterial("lit", glm::vec4(1), 3000);
    auto faded = test::MakeMaterial("lit", glm::vec4(1, 1, 1, 0.5f), 3000);
    auto next = test::MakeMaterial("lit", glm::vec4(1), 3002);
    test::AddBlock(scene, cube, a, {0, 0, 9});
    test::AddBlock(scene, cube, b, {0, 0, 8});
    // Half-transparent, so what lies behind it must be drawn first. It goes by its own distance,
    // after a (placed at 9) and b (at 8).
    test::AddBlock(scene, cube, faded, {0, 0, 7.5f});
    test::AddBlock(scene, cube, a, {0, 0, 7});
    // The farthest block, but its queue 3002 keeps it behind all of queue 3000.
    test::AddBlock(scene, cube, next, {0, 0, 20});
    test::AddBlock(scene, cube, a, {0, 0, 1});
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 4u);
    EXPECT_EQ(pass.batches[0].material, a);
    // Far to near inside the batch as well, the reverse of the opaque part of a pass.
    EXPECT_EQ(Depths(pass.batches[0]), (std::vector<float>{9, 7, 1}));
    EXPECT_EQ(pass.batches[1].material, b);
    EXPECT_EQ(pass.batches[2].material, faded);
    EXPECT_EQ(pass.batches[3].material, next);
}

// Each block has its own z from 1 to 5, so the depths left in a pass name the blocks that were
// drawn.
TEST_F(FramePlan, DrawsOnlyActiveEnabledRenderersOnLayersOfTheCullingMask) {
    auto mat = test::MakeMaterial("unlit", glm::vec4(1));
    GameObject* shown = test::AddBlock(scene, cube, mat, {0, 0, 1});
    GameObject* preview = test::AddBlock(scene, cube, mat, {0, 0, 2});
    preview->SetLayer(8);
    GameObject* parent = scene.CreateObject("Hidden parent");
    GameObject* child = test::AddBlock(scene, cube, mat, {0, 0, 3});
    child->transform()->SetParent(parent->transform());
    // The child's own active flag is not touched; being under an inactive parent is enough to hide
    // it.
    parent->SetActive(false);
    GameObject* disabled = test::AddBlock(scene, cube, mat, {0, 0, 4});
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* noMesh = test::AddBlock(scene, nullptr, mat, {0, 0, 5});

    // Every layer but 8 for the main camera, and layer 8 alone for the preview one. Each block is
    // thus offered to just one of the two passes.
    camera->cullingMask = ~(1 << 8);
    Camera* previewCam = test::AddCamera(scene, "Preview", {0, 0, -10}, {0, 0, 0});
    previewCam->cullingMask = 1 << 8;

    const CameraPass main = Pass();
    ASSERT_EQ(main.batches.size(), 1u);
    EXPECT_EQ(Depths(main.batches[0]), (std::vector<float>{1}));
    const CameraPass side = BuildCameraPass(*previewCam);
    ASSERT_EQ(side.batches.size(), 1u);
    EXPECT_EQ(Depths(side.batches[0]), (std::vector<float>{2}));
    EXPECT_NE(shown, noMesh);
}

TEST_F(FramePlan, CamerasComeInAscendingDepthWithTheirViewports) {
    camera->depth = 1;
    Camera* preview = test::AddCamera(scene, "Preview", {0, 0, -10}, {0, 0, 0});
    preview->depth = 2;
    // Fractions of the 450 × 800 screen: x 0.5 × 450 = 225, y 0.75 × 800 = 600, width 225, height
    // 0.25 × 800 = 200, as the pixel rectangle below expects.
    preview->rect = {0.5f, 0.75f, 0.5f, 0.25f};
    preview->clearFlags = CameraClear::Depth;
    // Created last but lowest in depth, so plan order cannot be mistaken for creation order.
    Camera* background = test::AddCamera(scene, "Background", {0, 0, -10}, {0, 0, 0});
    background->depth = -1;
    const auto plan = BuildFramePlan();
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].camera, background);
    EXPECT_EQ(plan[1].camera, camera);
    EXPECT_EQ(plan[2].camera, preview);
    EXPECT_EQ(plan[2].pixelRect, glm::vec4(225, 600, 225, 200));
    EXPECT_EQ(plan[2].clear, CameraClear::Depth);
}

TEST_F(FramePlan, SpritesAreQuadsOfTheirRectInTheTransparentPassBySortingOrder) {
    auto tex = test::MakeTexture(200, 100, {255, 255, 255, 255});
    GameObject* bg = scene.CreateObject("Background");
    bg->transform()->SetLocalPosition({0, 0, 1});
    auto* back = bg->AddComponent<SpriteRenderer>();
    back->sprite = Sprite::Create(tex, {50, 0, 100, 100}, {0.5f, 0.5f}, 50);
    // This sprite is the nearer one, at z = 1. By distance it would be drawn last; the lower
    // sorting order draws it first.
    back->sortingOrder = -1;
    GameObject* fg = scene.CreateObject("Front");
    fg->transform()->SetLocalPosition({0, 0, 9});  // farther, but a higher sorting order
    auto* front = fg->AddComponent<SpriteRenderer>();
    front->sprite = Sprite::Whole(tex);
    front->color = {1, 0, 0, 0.5f};
    auto opaque = test::MakeMaterial("unlit", glm::vec4(1));
    test::AddBlock(scene, cube, opaque, {0, 0, 3});

    const CameraPass pass = Pass();
    // The two sprites share a texture and still make two batches, as their sorting orders differ.
    // The opaque cube comes before both.
    ASSERT_EQ(pass.batches.size(), 3u);
    EXPECT_EQ(pass.batches[0].kind, DrawKind::Mesh);
    const DrawBatch& s = pass.batches[1];
    EXPECT_EQ(s.kind, DrawKind::Sprite);
    EXPECT_EQ(s.texture, tex);
    EXPECT_FALSE(s.depthWrite);
    ASSERT_EQ(s.instances.size(), 1u);
    // 100 × 100 pixels at 50 per unit: a 2 × 2 quad centred on the object; the right half of the texture's left.
    const glm::mat4& m = s.instances[0].model;
    // The model maps a unit quad from (0, 0) to (1, 1) onto the sprite, so these two corners give
    // both its place and its size.
    EXPECT_EQ(glm::vec3(m * glm::vec4(0, 0, 0, 1)), glm::vec3(-1, -1, 1));
    EXPECT_EQ(glm::vec3(m * glm::vec4(1, 1, 0, 1)), glm::vec3(1, 1, 1));
    // As offset and size in the texture: 50 / 200 = 0.25 and 100 / 200 = 0.5 across, and the full
    // 100 pixels of height.
    EXPECT_EQ(s.instances[0].uvRect, glm::vec4(0.25f, 0, 0.5f, 1));
    EXPECT_EQ(pass.batches[2].instances[0].color, glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(FramePlan, ParticlesAreCameraFacingQuadsOfTheirSystem) {
    GameObject* go = scene.CreateObject("Sparks");
    go->transform()->SetLocalPosition({0, 0, 5});
    auto* ps = go->AddComponent<ParticleSystem>();  // plays its burst when it wakes
    ps->additive = true;
    ASSERT_EQ(ps->particles.size(), 10u);
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 1u);
    const DrawBatch& b = pass.batches[0];
    EXPECT_EQ(b.kind, DrawKind::Particle);
    EXPECT_EQ(b.blend, BlendMode::Additive);
    ASSERT_EQ(b.instances.size(), 10u);
    // Each quad lies in the camera's view plane, centred on its particle, startSize across.
    const glm::mat4& m = b.instances[0].model;
    // The quad runs from 0 to 1 on both axes, so its middle is at one half, not at the model's
    // origin.
    const glm::vec3 centre = glm::vec3(m * glm::vec4(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(centre, ps->particles[0].position);
    // The first two columns are the quad's edges. The length of one is its width, and a z of 0 in
    // both keeps the quad square to a camera looking along z.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(m[0])), ps->startSize);
    EXPECT_FLOAT_EQ(m[0].z, 0.0f);
    EXPECT_FLOAT_EQ(m[1].z, 0.0f);
}

// A trail is one streak from its emitter back along its particles for its length; additive trails gather
// into one batch.
TEST_F(FramePlan, TrailsAreOneStreakFromTheEmitterBackAlongTheirParticlesForTheirLength) {
    // Makes a playing trail that holds one particle at its starting point. The burst played on
    // waking has to be cleared first, or its particles would become part of the streak.
    auto trail = [&](glm::vec3 at) {
        GameObject* go = scene.CreateObject("Shot");
        go->transform()->SetLocalPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Stop(true);
        ps->trail = ps->additive = ps->loop = true;
        ps->trailLength = 3;
        ps->burstCount = 0;
        ps->rateOverTime = 8;  // one every 2 steps of 1/16 s
        ps->startLifetime = 10;
        // Without speed the particles stay where the emitter left them, so the path below can be
        // worked out by hand. The lifetime of 10 s far outlasts the six steps, 0.375 s in all.
        ps->startSpeed = 0;
        ps->startSize = 0.4f;
        ps->endSize = 0;
        ps->Play();
        EXPECT_TRUE(ps->particles.empty());
        // A step of no time still emits the first particle, though the rate alone would ask for
        // none yet.
        ps->Simulate(0);
        EXPECT_EQ(ps->particles.size(), 1u) << "a playing trail holds a particle at once";
        return ps;
    };
    ParticleSystem* ps = trail({0, 0, 5});
    // One unit a step, along +x and then +y: particles are left at (0, 0), (2, 0), (3, 1) and (3, 3).
    for (int step = 1; step <= 6; ++step) {
        // Steps 1 to 3 go to (1, 0), (2, 0), (3, 0) and steps 4 to 6 to (3, 1), (3, 2), (3, 3). At
        // 8 a second each step earns half a particle, so one appears on steps 2, 4 and 6, besides
        // the one from the start.
        ps->transform()->SetLocalPosition({std::min(step, 3), std::max(0, step - 3), 5});
        ps->Simulate(1.0f / 16);
    }
    ASSERT_EQ(ps->particles.size(), 4u);
    ParticleSystem* other = trail({-1, 2, 5});
    // Moved without simulating, so it keeps its single particle at (-1, 2). Its streak is the one
    // piece from there to the emitter, the third instance of the shared batch.
    other->transform()->SetLocalPosition({-1, 3, 5});

    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 1u);
    const DrawBatch& b = pass.batches[0];
    EXPECT_EQ(b.kind, DrawKind::Streak);
    ASSERT_EQ(b.instances.size(), 3u);
    std::vector<DrawInstance> first;
    // Picks out the first trail by a corner's x: its pieces start around x = 3, the other trail's
    // around x = -1.
    for (const DrawInstance& q : b.instances)
        if (q.model[0].x > 1) first.push_back(q);
    // From the emitter and youngest particle at (3, 3) to the particle at (3, 1), then 1 unit on towards (2, 0),
    // short of it and of the oldest.
    ASSERT_EQ(first.size(), 2u);
    // A streak's model holds no transform: its four columns are the corners of the piece, 0 and 1
    // at the end nearer the emitter, 2 and 3 at the far end. Half the sum of a pair is the middle
    // of that end.
    const auto middle = [](const DrawInstance& q, int a, int b) { return glm::vec2(q.model[a] + q.model[b]) / 2.0f; };
    EXPECT_EQ(middle(first[0], 0, 1), glm::vec2(3, 3));
    EXPECT_FLOAT_EQ(glm::distance(glm::vec3(first[0].model[0]), glm::vec3(first[0].model[1])), 0.4f);
    EXPECT_EQ(first[0].color, ps->startColor);
    EXPECT_EQ(middle(first[1], 0, 1), glm::vec2(3, 1));
    // The first piece uses 2 of the 3 units. The way on to (2, 0) is √2 long, so 1 unit along it
    // moves √2 / 2, about 0.707, on each axis and ends near (2.293, 0.293).
    EXPECT_NEAR(
        glm::distance(middle(first[1], 2, 3), glm::vec2(3 - 0.5f * std::sqrt(2.0f), 1 - 0.5f * std::sqrt(2.0f))), 0.0f,
        1e-5f);
    EXPECT_EQ(first[1].model[2], first[1].model[3]) << "no width at its end";
    // For a streak uvRect carries the colour at the piece's far end. The last piece uses up the
    // length, so it has reached endColor.
    EXPECT_EQ(first[1].uvRect, ps->endColor);
}

// The camera shows x within ±2.8125 and y within ±5 (orthographic, size 5, 450 × 800), z from -9.7 on.
TEST_F(FramePlan, MeshesAndParticlesWhollyOutOfViewAreLeftOutAndComeBackInView) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool drawn;
    };
    // Blocks reach half a unit from their centre. At 3.2 the near side is at 2.7, inside 2.8125;
    // at 4.5 it is at 4.0, and at height 6.5 the bottom is at 6, above 5.
    const Case cases[] = {
        {"in the middle", {0, 0, 5}, true},
        {"centre beyond the right edge, its side within it", {3.2f, 0, 5}, true},
        {"wholly beyond the right edge", {4.5f, 0, 5}, false},
        {"wholly above", {0, 6.5f, 5}, false},
        {"behind the camera", {0, 0, -12}, false},
    };
    auto mat = test::MakeMaterial("unlit", glm::vec4(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* block = test::AddBlock(scene, cube, mat, c.at);
        GameObject* sparks = scene.CreateObject("Sparks");
        sparks->transform()->SetLocalPosition(c.at);
        // The burst plays as the component wakes, so the position has to be set before this for
        // the particles to start there.
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->startSize = 1;
        ps->additive = true;
        CameraPass pass = Pass();
        ASSERT_EQ(pass.batches.size(), c.drawn ? 2u : 0u);
        if (c.drawn) {
            EXPECT_EQ(pass.batches[1].instances.size(), ps->particles.size());
        }
        // Moved into the middle, both are drawn the next frame.
        block->transform()->SetPosition({0, 0, 5});
        // Particles hold world positions of their own, so they are moved one by one; moving the
        // emitter would leave them where they are.
        for (auto& p : ps->particles) p.position = {0, 0, 5};
        pass = Pass();
        ASSERT_EQ(pass.batches.size(), 2u);
        EXPECT_EQ(pass.batches[0].instances.size(), 1u);
        EXPECT_EQ(pass.batches[1].instances.size(), ps->particles.size());
        // The cases share one scene and count batches exactly, so both objects must be gone before
        // the next case begins.
        scene.DestroyImmediate(block);
        scene.DestroyImmediate(sparks);
    }
}

// A trail is left out only when the whole of it lies out of view: one flown out past an edge is drawn while its
// length reaches back in.
TEST_F(FramePlan, ATrailFlownPastAnEdgeIsDrawnWhileItsLengthReachesBackIntoView) {
    struct Case {
        const char* what;
        float x;  // where its emitter is; its one particle stays where it was launched, at 0
        bool drawn;
    };
    // The trail runs 3 units back from the emitter: from 4.5 it reaches 1.5, inside the edge at
    // 2.8125, and from 7 only 4. The particle at 0 is in view both times, so its position alone
    // must not decide.
    const Case cases[] = {
        {"its emitter past the right edge, its last unit and a half within it", 4.5f, true},
        {"all of its length past the right edge", 7.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = scene.CreateObject("Shot");
        go->transform()->SetLocalPosition({0, 0, 5});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Stop(true);
        ps->trail = ps->loop = true;
        ps->trailLength = 3;
        ps->burstCount = 0;
        ps->rateOverTime = 8;
        ps->startLifetime = 10;
        ps->startSpeed = 0;
        ps->startSize = 0.2f;
        ps->endSize = 0;
        ps->Play();
        ps->Simulate(0);
        ASSERT_EQ(ps->particles.size(), 1u);
        // No step is simulated after the move, so the trail still has its one particle and runs to
        // where the emitter stands now.
        go->transform()->SetLocalPosition({c.x, 0, 5});
        const CameraPass pass = Pass();
        ASSERT_EQ(pass.batches.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(pass.batches[0].kind, DrawKind::Streak);
        }
        scene.DestroyImmediate(go);
    }
}

TEST_F(FramePlan, ACameraWhoseMeshesStandStillKeepsItsBatchesAndSeesEveryChange) {
    // The batches of a frame like the one before are kept; each thing a batch is made of, changed from the
    // frame before, shows in the next pass as it would in a fresh one.
    auto mat = test::MakeMaterial("lit", glm::vec4(1));
    auto other = test::MakeMaterial("lit", glm::vec4(1));
    GameObject* a = test::AddBlock(scene, cube, mat, {0, 0, 2});
    GameObject* b = test::AddBlock(scene, cube, mat, {0, 0, 4});
    const CameraPass first = Pass();
    ASSERT_EQ(first.batches.size(), 1u);
    // Nothing changed since the pass before, so this call takes the path that keeps the batches,
    // and they must still be complete.
    EXPECT_EQ(Pass().batches[0].instances.size(), 2u);  // kept
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void(const CameraPass&)> check;
    };
    // The cases build on each other and depend on their order: the later queue acts on the
    // material given to a just before, and by the last case only a is left to be hidden by its
    // layer.
    const Case cases[] = {
        {"moved",
         [&] {
             b->transform()->SetLocalPosition({0, 0, 1});
         },
         [&](const CameraPass& p) {
             // b passes a, going from 4 to 1, so the kept order has to be sorted again and not
             // merely given new positions.
             EXPECT_EQ(Depths(p.batches[0]), (std::vector<float>{1, 2}));
         }},
        {"recoloured", [&] { mat->color = glm::vec4(1, 0, 0, 1); },
         [&](const CameraPass& p) { EXPECT_EQ(p.batches[0].instances[1].color, glm::vec4(1, 0, 0, 1)); }},
        {"unlit", [&] { mat->shader = "unlit"; },
         [&](const CameraPass& p) { EXPECT_EQ(p.batches[0].program, ShaderProgram::Unlit); }},
        {"another material", [&] { a->GetComponent<MeshRenderer>()->SetSharedMaterial(other); },
         [&](const CameraPass& p) { EXPECT_EQ(p.batches.size(), 2u); }},
        {"a later queue", [&] { other->renderQueue = 3000; },
         [&](const CameraPass& p) {
             // Inside a lambda ASSERT leaves only the lambda. That is enough to keep the next
             // lines from reading a second batch that is not there.
             ASSERT_EQ(p.batches.size(), 2u);
             EXPECT_EQ(p.opaqueCount, 1u);
             EXPECT_EQ(p.batches[1].queue, 3000);
         }},
        {"hidden", [&] { b->SetActive(false); }, [&](const CameraPass& p) { EXPECT_EQ(p.opaqueCount, 0u); }},
        {"another layer",
         [&] {
             a->SetLayer(8);
             camera->cullingMask = ~(1 << 8);
         },
         [&](const CameraPass& p) { EXPECT_TRUE(p.batches.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The first check sees the pass laid out after the change, the second the one kept from
        // it; a change lost in keeping would show only in the second.
        c.check(Pass());
        c.check(Pass());  // and again, kept
    }
}

TEST_F(FramePlan, AStillPlanIsLeftAsItStandsAndLaidOutAgainWhenOneOfItsBlocksChanges) {
    // A hundred blocks standing still: the plan of the frame before is kept as it is, its stamp and its
    // instances untouched. One block moving, taking a colour or a material of its own, or going, lays the
    // pass out again with a new stamp, showing the change as a fresh plan would; a change undone before the
    // next frame leaves the stamp as it was.
    auto mat = test::MakeMaterial("lit", glm::vec4(1));
    auto other = test::MakeMaterial("lit", glm::vec4(0, 0, 1, 1));
    // A grid of ten by ten, half a unit apart, in view: block i at (i % 10, i / 10) * 0.5 - 2.25.
    auto at = [](int i) { return glm::vec3((i % 10) * 0.5f - 2.25f, (i / 10) * 0.5f - 2.25f, 5); };
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(test::AddBlock(scene, cube, mat, at(i)));
    std::vector<CameraPass> plan;
    UpdateFramePlan(plan);
    ASSERT_EQ(plan.size(), 1u);
    ASSERT_EQ(plan[0].batches.size(), 1u);
    const uint64_t first = plan[0].stamp;
    EXPECT_NE(first, 0u);
    // The address of the instances, to tell a plan left alone from one rebuilt with equal
    // contents. It is compared once, after an update without changes.
    const DrawInstance* laidOut = plan[0].batches[0].instances.data();
    UpdateFramePlan(plan);
    EXPECT_EQ(plan[0].stamp, first);
    EXPECT_EQ(plan[0].batches[0].instances.data(), laidOut) << "laid out again though nothing changed";

    auto instances = [](const CameraPass& p) {
        std::vector<DrawInstance> all;
        for (const DrawBatch& b : p.batches) all.insert(all.end(), b.instances.begin(), b.instances.end());
        return all;
    };
    // Looks for an instance with exactly this position and colour in any batch, so a check does
    // not depend on how the blocks are grouped.
    auto shows = [&](const CameraPass& p, glm::vec3 at, glm::vec4 color) {
        const auto all = instances(p);
        return std::any_of(all.begin(), all.end(),
                           [&](const DrawInstance& i) { return glm::vec3(i.model[3]) == at && i.color == color; });
    };
    // Outlives the case that sets it, because the next case changes the colour of the same
    // material.
    std::shared_ptr<Material> own;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void(const CameraPass&)> check;
    };
    // The changes add up from case to case: block 99 is hidden after the shared material turned
    // yellow, so yellow is the colour looked for to prove that it is gone.
    const Case cases[] = {
        {"one moved",
         [&] {
             blocks[37]->transform()->SetLocalPosition({0, 4, 5});
         },
         [&](const CameraPass& p) {
             EXPECT_TRUE(shows(p, {0, 4, 5}, glm::vec4(1)));
         }},
        {"one given its own colour",
         [&] {
             // material() gives the block a material of its own, so the red does not spread to the
             // others sharing mat. Block 50 is the one at (-2.25, 0.25).
             own = blocks[50]->GetComponent<MeshRenderer>()->material();
             own->color = glm::vec4(1, 0, 0, 1);
         },
         [&](const CameraPass& p) { EXPECT_TRUE(shows(p, at(50), glm::vec4(1, 0, 0, 1))); }},
        {"its own colour changed again", [&] { own->color = glm::vec4(0, 1, 0, 1); },
         [&](const CameraPass& p) { EXPECT_TRUE(shows(p, at(50), glm::vec4(0, 1, 0, 1))); }},
        {"one given another material", [&] { blocks[3]->GetComponent<MeshRenderer>()->SetSharedMaterial(other); },
         [&](const CameraPass& p) { EXPECT_TRUE(shows(p, at(3), glm::vec4(0, 0, 1, 1))); }},
        {"the shared material tinted", [&] { mat->color = glm::vec4(1, 1, 0, 1); },
         [&](const CameraPass& p) { EXPECT_TRUE(shows(p, at(99), glm::vec4(1, 1, 0, 1))); }},
        {"one hidden", [&] { blocks[99]->SetActive(false); },
         [&](const CameraPass& p) {
             EXPECT_EQ(instances(p).size(), 99u);
             EXPECT_FALSE(shows(p, at(99), glm::vec4(1, 1, 0, 1)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, as the case before has already given the plan another stamp.
        const uint64_t before = plan[0].stamp;
        c.change();
        UpdateFramePlan(plan);
        EXPECT_NE(plan[0].stamp, before);
        c.check(plan[0]);
        const uint64_t after = plan[0].stamp;
        UpdateFramePlan(plan);
        EXPECT_EQ(plan[0].stamp, after) << "kept again";
        c.check(plan[0]);
    }
    const uint64_t before = plan[0].stamp;
    // The update compares what it finds with what it last laid out. Two moves that cancel out
    // before it are no change, even though the transform was written twice.
    blocks[10]->transform()->SetLocalPosition({0, 3, 5});
    blocks[10]->transform()->SetLocalPosition(at(10));  // back where it stood
    UpdateFramePlan(plan);
    EXPECT_EQ(plan[0].stamp, before);
}

TEST_F(FramePlan, AdditiveParticlesOfOneTextureGatherWithinTheirQueueAlphaOnesOnlyWithNeighbours) {
    // Additive trails with a transparent block between them are one draw where the farthest stands; alpha
    // blended systems keep their order around the block; another sorting order is a batch of its own.
    auto glass = test::MakeMaterial("unlit_transparent", glm::vec4(1, 1, 1, 0.5f), 3000);
    // Systems get neither a texture nor another size here, so only distance, blending and sorting
    // order can part them. Each brings the 10 particles of its waking burst.
    auto addSystem = [&](float z, bool additive, int sortingOrder) {
        GameObject* go = scene.CreateObject("Trail");
        go->transform()->SetLocalPosition({0, 0, z});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->additive = additive;
        ps->sortingOrder = sortingOrder;
        return ps;
    };
    // Expected batches: the additive pair at 9 and 6, placed at 9; the alpha system at 8; the
    // block at 7; the alpha pair at 5 and 4; and the additive system at 3, last by its sorting
    // order of 1.
    addSystem(9, true, 0);
    addSystem(8, false, 0);
    test::AddBlock(scene, cube, glass, {0, 0, 7});
    addSystem(6, true, 0);
    addSystem(5, false, 0);
    addSystem(4, false, 0);
    addSystem(3, true, 1);
    const CameraPass pass = Pass();
    ASSERT_EQ(pass.batches.size(), 5u);
    EXPECT_EQ(pass.batches[0].blend, BlendMode::Additive);
    EXPECT_EQ(pass.batches[0].instances.size(), 20u);  // the two additive systems of sorting order 0
    EXPECT_EQ(pass.batches[1].blend, BlendMode::Alpha);
    EXPECT_EQ(pass.batches[1].instances.size(), 10u);
    EXPECT_EQ(pass.batches[2].material, glass);
    EXPECT_EQ(pass.batches[3].blend, BlendMode::Alpha);
    // Nothing is drawn between 5 and 4, so these two can merge. Joining the one at 8 would take it
    // past the block at 7 and change what is blended over what.
    EXPECT_EQ(pass.batches[3].instances.size(), 20u);  // neighbours of one state
    EXPECT_EQ(pass.batches[4].sortingOrder, 1);
}

// A 100 × 100-pixel viewport under an orthographic view of [-50, 50]²: one world unit is one pixel.
TEST(ShowsTopMipOnly, HoldsWhileNoAxisShowsMoreThanAboutATexelPerPixel) {
    const glm::mat4 ortho = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -1.0f, 1.0f);
    const glm::mat4 perspective = glm::perspective(1.0f, 1.0f, 0.1f, 100.0f);
    struct Case {
        const char* what;
        glm::mat4 viewProj;
        glm::vec2 quadPixels;  // the unit quad scaled to this
        float turn;            // radians about the view axis
        glm::ivec2 texture;
        glm::vec4 uvRect;
        bool expected;
    };
    // What counts is texels per pixel along each axis. 100 texels on 80 pixels make 1.25 and pass;
    // 90 on 60 make 1.5 and fail, so the limit lies in between. The atlas case shows 128 × 0.25 =
    // 32 texels on 32 pixels, exactly 1. Perspective and an unknown texture size get false
    // whatever the scale.
    const Case cases[] = {
        {"magnified", ortho, {80, 80}, 0, {16, 64}, {0, 0, 1, 1}, true},
        {"a texel a pixel", ortho, {64, 64}, 0, {64, 64}, {0, 0, 1, 1}, true},
        {"squeezed 1.25 in one axis", ortho, {16, 80}, 0, {16, 100}, {0, 0, 1, 1}, true},
        {"squeezed 1.5 in one axis", ortho, {16, 60}, 0, {16, 90}, {0, 0, 1, 1}, false},
        {"halved", ortho, {32, 32}, 0, {64, 64}, {0, 0, 1, 1}, false},
        {"a quarter of an atlas at a texel a pixel", ortho, {32, 32}, 0, {128, 128}, {0, 0, 0.25f, 0.25f}, true},
        {"turned 45 degrees, squeezed 1.25", ortho, {40, 40}, 0.785398f, {50, 50}, {0, 0, 1, 1}, true},
        {"turned 45 degrees, halved in one axis", ortho, {30, 40}, 0.785398f, {60, 60}, {0, 0, 1, 1}, false},
        {"perspective", perspective, {80, 80}, 0, {16, 16}, {0, 0, 1, 1}, false},
        {"no texture size", ortho, {80, 80}, 0, {0, 0}, {0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        DrawBatch b;
        b.kind = DrawKind::Sprite;
        // Puts the quad in front of the perspective camera, which looks along -z. Under the
        // orthographic view z does not affect the size in pixels.
        glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(0, 0, -5));
        model = glm::rotate(model, c.turn, glm::vec3(0, 0, 1));
        // Applied last, so it acts on the quad first and the turn keeps its sides at quadPixels.
        // Turned by 45 degrees, a side of 40 covers only about 28 pixels across the screen, but 50
        // texels on its true length are still 1.25.
        model = glm::scale(model, glm::vec3(c.quadPixels, 1));
        b.instances.push_back({model, glm::vec4(1), c.uvRect});
        EXPECT_EQ(ShowsTopMipOnly(b, c.viewProj, {100, 100}, c.texture), c.expected) << c.what;
    }
}

TEST(ShowsTopMipOnly, OneMinifiedInstanceDecidesForTheBatch) {
    const glm::mat4 ortho = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -1.0f, 1.0f);
    DrawBatch b;
    b.instances.push_back({glm::scale(glm::mat4(1), glm::vec3(64, 64, 1)), glm::vec4(1), glm::vec4(0, 0, 1, 1)});
    EXPECT_TRUE(ShowsTopMipOnly(b, ortho, {100, 100}, {64, 64}));
    // 64 texels on 16 pixels, 4 to a pixel. The first instance, at one to a pixel, still qualifies
    // by itself, but the answer is for the batch as a whole.
    b.instances.push_back({glm::scale(glm::mat4(1), glm::vec3(16, 16, 1)), glm::vec4(1), glm::vec4(0, 0, 1, 1)});
    EXPECT_FALSE(ShowsTopMipOnly(b, ortho, {100, 100}, {64, 64}));
}

}  // namespace
}  // namespace hx
