// Real frames under a display (Xvfb in the test command): a known scene is drawn and probed pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixtures.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace hx {
namespace {

// The clear colour, about (26, 51, 153) in bytes. It differs from the pure colours of the test
// objects, so a probe can tell background from object.
constexpr glm::vec4 kSky{0.1f, 0.2f, 0.6f, 1.0f};

::testing::AssertionResult Near(glm::u8vec4 actual, glm::ivec3 expected, int tol) {
    // Widened to signed ints before subtracting: in unsigned bytes 0 - 1 would wrap to 255. Alpha
    // is not compared.
    const glm::ivec3 a(actual.x, actual.y, actual.z);
    if (glm::all(glm::lessThanEqual(glm::abs(a - expected), glm::ivec3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << a.x << ", " << a.y << ", " << a.z << ") expected ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

glm::ivec3 Rgb(glm::vec4 c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenWindow(engine);
        // Skipping in SetUp keeps the test body from running, so the bodies may use `window`
        // without a null check. TearDown still runs and accepts an empty pointer.
        if (!window) GTEST_SKIP() << "no display";
    }
    void TearDown() override { window.reset(); }

    // The main camera at z = -10 looking along +z, orthographic, 5 units up from the centre.
    Camera* AddMainCamera() {
        Camera* cam = test::AddCamera(engine.scene(), "Main Camera", {0, 0, -10}, {0, 0, 0});
        cam->gameObject()->SetTag("MainCamera");
        // The view is 10 units high on 800 pixels, 80 pixels a unit, and so 450 / 80 = 5.625 units
        // wide.
        cam->orthographicSize = 5;
        cam->backgroundColor = kSky;
        return cam;
    }

    // The frame pixel of a world point as seen by `cam`, in drawable pixels.
    glm::u8vec4 Probe(const Image& frame, const Camera& cam, glm::vec3 world) const {
        // Uses the camera as it is now, so it must not have moved since the frame was drawn.
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        const glm::ivec4 pic = window->pictureRect();
        // Screen points count from the corner of the picture, captured pixels from the corner of
        // the window. The picture's offset bridges the two when there are black bars.
        return frame.At(pic.x + static_cast<int>(s.x), pic.y + static_cast<int>(s.y));
    }

    // Additive white particles 1 unit across that stay where they are made: one of a burst where the system
    // stands, or a trail's first where its emitter starts.
    ParticleSystem* AddStillParticle(glm::vec3 at, bool trail) {
        GameObject* go = engine.scene().CreateObject("Sparks");
        go->transform()->SetLocalPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Stop(true);
        ps->trail = trail;
        ps->loop = true;
        ps->burstCount = trail ? 0 : 1;
        ps->startSpeed = 0;
        ps->startLifetime = 100;
        ps->startSize = ps->endSize = 1;
        ps->startColor = ps->endColor = {1, 1, 1, 1};
        ps->additive = true;
        ps->Play();
        ps->Simulate(0);
        return ps;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    // A main pass (layer 0) whose red cube moves every frame (MovingFrame), and a corner pass drawing layer 8
    // on white: 225 x 200 pixels from (225, 600), its view 10 units high, 20 pixels a unit round (337, 700).
    Camera* AddMovingMainAndStillCorner() {
        Camera* cam = AddMainCamera();
        cam->cullingMask = 1;
        moving_ =
            test::AddBlock(engine.scene(), test::MakeCube(), test::MakeMaterial("unlit", {1, 0, 0, 1}), {0, 0, 0});
        Camera* corner = test::AddCamera(engine.scene(), "Corner", {0, 0, -10}, {0, 0, 0});
        corner->depth = 1;
        corner->rect = {0.5f, 0.75f, 0.5f, 0.25f};
        corner->cullingMask = 1 << 8;
        corner->backgroundColor = {1, 1, 1, 1};
        return cam;
    }
    Image MovingFrame() {
        moving_->transform()->SetLocalPosition({0, (++step_ % 2) * 0.25f, 0});
        engine.Step();
        return window->CaptureFrame();
    }

    Engine engine{EngineConfig{.headless = false}};
    GameObject* moving_ = nullptr;
    int step_ = 0;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPortraitAndTakesOverScreenAndServices) {
    EXPECT_EQ(window->drawableSize(), glm::ivec2(450, 800));
    EXPECT_EQ(engine.screenWidth(), 450);
    EXPECT_EQ(engine.screenHeight(), 800);
    EXPECT_NE(engine.Service<OverlaySink>(), nullptr);
    // An open window replaces the recording device the engine has without one; closing it brings a
    // recording device back, as checked below.
    EXPECT_EQ(dynamic_cast<RecordingDevice*>(&engine.device()), nullptr);
    window.reset();
    EXPECT_EQ(engine.Service<OverlaySink>(), nullptr);
    EXPECT_NE(dynamic_cast<RecordingDevice*>(&engine.device()), nullptr);
    engine.Step();  // no hook of the closed window is left behind
}

TEST_F(WindowTest, DrawsMeshesSpritesParticlesAndOverlaysWhereTheCameraProjectsThem) {
    Scene& scene = engine.scene();
    Camera* cam = AddMainCamera();
    GameObject* cube =
        test::AddBlock(scene, test::MakeCube(), test::MakeMaterial("unlit", {1, 0, 0, 1}), {-1.5f, 2, 0});
    cube->transform()->SetLocalScale({2, 2, 2});

    // Two sprites at one place: the nearer has the lower sorting order and so lies underneath.
    auto sprite = [&](glm::u8vec4 color, float z, int order) {
        GameObject* go = scene.CreateObject("Sprite");
        go->transform()->SetLocalPosition({1.5f, -2, z});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(test::MakeTexture(2, 2, color), {0, 0, 2, 2}, {0.5f, 0.5f}, 1);
        sr->sortingOrder = order;
    };
    sprite({0, 0, 255, 255}, -1, 0);
    sprite({0, 255, 0, 255}, 2, 1);

    AddStillParticle({1.5f, 2, 0}, false);

    // An overlay: an opaque white quad clipped to its left half, and a half-transparent one beside it.
    DrawList overlay;
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 color, glm::vec4 clip) {
        DrawQuad q;
        q.corners[0] = a;
        q.corners[1] = {b.x, a.y};
        q.corners[2] = b;
        q.corners[3] = {a.x, b.y};
        q.color = color;
        q.clip = clip;
        overlay.quads.push_back(q);
    };
    quad({10, 10}, {50, 50}, {1, 1, 1, 1}, {0, 0, 30, 800});
    quad({100, 10}, {140, 50}, {1, 1, 1, 0.5f}, {0, 0, 0, 0});
    engine.AddHook(
        Phase::Render, [&] { engine.Service<OverlaySink>()->SubmitOverlay(overlay); }, 10);

    Frames(2);
    const Image frame = window->CaptureFrame();
    ASSERT_EQ(frame.width, 450);
    ASSERT_EQ(frame.height, 800);
    EXPECT_TRUE(Near(Probe(frame, *cam, {-1.5f, 2, 0}), {255, 0, 0}, 2)) << "cube";
    EXPECT_TRUE(Near(Probe(frame, *cam, {-2.4f, 1.1f, 0}), {255, 0, 0}, 2)) << "cube corner";
    EXPECT_TRUE(Near(Probe(frame, *cam, {-2.6f, 2, 0}), Rgb(kSky), 2)) << "beside the cube";
    EXPECT_TRUE(Near(Probe(frame, *cam, {1.5f, -2, 0}), {0, 255, 0}, 2)) << "sprite of the higher sorting order";
    EXPECT_TRUE(Near(Probe(frame, *cam, {1.5f, -3.1f, 0}), Rgb(kSky), 2)) << "below the sprite";
    EXPECT_TRUE(Near(Probe(frame, *cam, {1.5f, 2, 0}), {255, 255, 255}, 8)) << "additive particle";
    // A particle covers as much of the screen as its size, whatever primitive draws it: full within half its
    // radius, nothing past its edge.
    EXPECT_TRUE(Near(Probe(frame, *cam, {1.7f, 2.1f, 0}), {255, 255, 255}, 8)) << "particle within its core";
    EXPECT_TRUE(Near(Probe(frame, *cam, {2.1f, 2, 0}), Rgb(kSky), 2)) << "beside the particle";
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, -4.5f, 0}), Rgb(kSky), 2)) << "background";
    EXPECT_TRUE(Near(frame.At(20, 20), {255, 255, 255}, 0)) << "overlay";
    EXPECT_TRUE(Near(frame.At(40, 20), Rgb(kSky), 2)) << "overlay clipped away";
    EXPECT_TRUE(Near(frame.At(120, 20), (Rgb(kSky) + glm::ivec3(255)) / 2, 2)) << "overlay blended";
}

// A trail's streak covers the way from its emitter to its particle, as wide as their size there, and nothing past
// either end; round dots of their own size are drawn beside it in the same frame.
TEST_F(WindowTest, ATrailIsAStreakBetweenItsEmitterAndItsParticlesAndNoFurther) {
    Camera* cam = AddMainCamera();
    AddStillParticle({-2, -1, 0}, true)->transform()->SetLocalPosition({2, -1, 0});
    // Tapering from 1 across at its emitter to a point 4 units back, drawn as one triangle.
    ParticleSystem* tapering = AddStillParticle({-2, -3, 0}, true);
    tapering->transform()->SetLocalPosition({2, -3, 0});
    tapering->endSize = 0;
    AddStillParticle({0, 2, 0}, false);
    Frames(2);
    const Image frame = window->CaptureFrame();
    for (float x : {-1.0f, 0.0f, 1.0f, 1.8f})
        EXPECT_TRUE(Near(Probe(frame, *cam, {x, -3, 0}), {255, 255, 255}, 8)) << "along the tapering one at " << x;
    EXPECT_TRUE(Near(Probe(frame, *cam, {1.5f, -3.2f, 0}), {255, 255, 255}, 8)) << "its middle half near the emitter";
    EXPECT_TRUE(Near(Probe(frame, *cam, {-1.5f, -3.2f, 0}), Rgb(kSky), 2)) << "past its width near its end";
    EXPECT_TRUE(Near(Probe(frame, *cam, {-2.2f, -3, 0}), Rgb(kSky), 2)) << "past its end";
    for (float x : {-1.8f, -1.0f, 0.0f, 1.0f, 1.8f})
        EXPECT_TRUE(Near(Probe(frame, *cam, {x, -1.1f, 0}), {255, 255, 255}, 8)) << "along the streak at " << x;
    EXPECT_TRUE(Near(Probe(frame, *cam, {-2.2f, -1, 0}), Rgb(kSky), 2)) << "past its particle";
    EXPECT_TRUE(Near(Probe(frame, *cam, {2.2f, -1, 0}), Rgb(kSky), 2)) << "past its emitter";
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, -0.4f, 0}), Rgb(kSky), 2)) << "beside it";
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, 2.1f, 0}), {255, 255, 255}, 8)) << "dot";
    EXPECT_TRUE(Near(Probe(frame, *cam, {0.4f, 2.4f, 0}), Rgb(kSky), 2)) << "past the dot's round edge";
}

// A picture drawn into after its upload (as glyph pages are) shows its new pixels at every level: into the
// storage it has when its size stays, in new storage when it grows.
TEST_F(WindowTest, ATexturesChangedPixelsShowAtEveryLevelAndSize) {
    Scene& scene = engine.scene();
    Camera* cam = AddMainCamera();
    auto texture = test::MakeTexture(64, 64, {255, 0, 0, 255});
    texture->linearFilter = true;  // with mip levels
    texture->keepPixels = true;
    auto sprite = [&](glm::vec3 at, float scale) {
        GameObject* go = scene.CreateObject("Sprite");
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale({scale, scale, 1});
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 64);
    };
    sprite({-2, 0, 0}, 2);     // 160 pixels from 64 texels: the top level
    sprite({2, 0, 0}, 0.25f);  // 20 pixels: a lower level
    const struct {
        const char* what;
        int side;
        glm::u8vec4 color;
    } cases[] = {{"drawn", 64, {255, 0, 0, 255}}, {"redrawn", 64, {0, 255, 0, 255}}, {"grown", 128, {0, 0, 255, 255}}};
    for (const auto& c : cases) {
        texture->width = texture->height = c.side;
        texture->rgba.assign(static_cast<size_t>(c.side) * c.side * 4, 0);
        for (size_t i = 0; i < texture->rgba.size(); i += 4)
            for (int k = 0; k < 4; ++k) texture->rgba[i + k] = c.color[k];
        ++texture->version;
        MarkFrameDirty();
        Frames(2);
        const Image frame = window->CaptureFrame();
        const glm::ivec3 expected(c.color.x, c.color.y, c.color.z);
        EXPECT_TRUE(Near(Probe(frame, *cam, {-2, 0, 0}), expected, 2)) << c.what << ", top level";
        EXPECT_TRUE(Near(Probe(frame, *cam, {2, 0, 0}), expected, 2)) << c.what << ", lower level";
    }
}

TEST_F(WindowTest, LitTopsAreBrighterThanSides) {
    Camera* cam = AddMainCamera();
    cam->orthographicSize = 2;
    // Looking along (1, -1, 1) from here, the camera has the cube at its centre and sees the top,
    // the -x side and the -z side. Those are the three faces probed.
    cam->transform()->SetPosition({-5, 5, -5});
    cam->transform()->SetRotation(LookRotation({1, -1, 1}));
    test::AddBlock(engine.scene(), test::MakeCube(), test::MakeMaterial("lit", {1, 1, 1, 1}), {0, 0, 0});
    Frames(2);
    const Image frame = window->CaptureFrame();
    const glm::u8vec4 top = Probe(frame, *cam, {0, 0.5f, 0});
    // The centres of the two visible side faces.
    for (glm::vec3 side : {glm::vec3(-0.5f, 0, 0), glm::vec3(0, 0, -0.5f)}) {
        const glm::u8vec4 s = Probe(frame, *cam, side);
        // The sum is an int, so a bright side cannot wrap around as a byte would.
        EXPECT_GT(top.x, s.x + 20) << "side at " << side.x << ", " << side.z;
        EXPECT_GT(s.x, 60) << "sides still lit by the ambient light";
        EXPECT_EQ(s.x, s.y);  // white light: grey shades
    }
}

// The cube's material texture is decoded only at its first draw, and drawn then.
TEST_F(WindowTest, ASceneFileWithACubeAndASpriteIsDrawnWhereItsCameraProjectsThem) {
    Assets& assets = InstallAssets(engine, std::filesystem::path(__FILE__).parent_path() / "fixtures");
    LogCapture log;
    ASSERT_TRUE(assets.LoadSceneInto(engine.scene(), "Scene/Probe"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    GameObject* camObject = engine.scene().Find("Main Camera");
    ASSERT_NE(camObject, nullptr);
    const Camera* cam = camObject->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    const std::shared_ptr<Texture> red = assets.LoadMaterial("Material/Red")->mainTexture;
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(glm::ivec2(red->width, red->height), glm::ivec2(2, 2));
    EXPECT_TRUE(red->rgba.empty());
    EXPECT_FALSE(red->encoded.empty());
    Frames(2);
    EXPECT_TRUE(red->encoded.empty());
    const Image frame = window->CaptureFrame();
    EXPECT_TRUE(Near(Probe(frame, *cam, {-1.5f, 1, 0}), {255, 0, 0}, 2)) << "the cube";
    EXPECT_TRUE(Near(Probe(frame, *cam, {1.5f, -1, 0}), {0, 255, 0}, 2)) << "the sprite";
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, 3.5f, 0}), Rgb(kSky), 2)) << "the clear colour elsewhere";
}

TEST_F(WindowTest, ResizedWindowLetterboxesThePictureWithBlackBars) {
    Camera* cam = AddMainCamera();
    test::AddBlock(engine.scene(), test::MakeCube(), test::MakeMaterial("unlit", {1, 0, 0, 1}), {0, 0, 0});
    window->SetSize(800, 800);
    for (int i = 0; i < 100 && window->drawableSize() != glm::ivec2(800, 800); ++i) {
        SDL_Delay(10);
        engine.Step();
    }
    ASSERT_EQ(window->drawableSize(), glm::ivec2(800, 800));
    Frames(2);
    EXPECT_EQ(window->pictureRect(), glm::ivec4(100, 0, 600, 800));
    EXPECT_EQ(engine.screenWidth(), 600);
    EXPECT_EQ(engine.screenHeight(), 800);
    const Image frame = window->CaptureFrame();
    ASSERT_EQ(frame.width, 800);
    for (glm::ivec2 bar : {glm::ivec2(5, 400), glm::ivec2(95, 5), glm::ivec2(705, 795), glm::ivec2(795, 400)})
        EXPECT_TRUE(Near(frame.At(bar.x, bar.y), {0, 0, 0}, 0)) << "bar at " << bar.x << ", " << bar.y;
    for (glm::ivec2 edge : {glm::ivec2(101, 5), glm::ivec2(698, 795)})
        EXPECT_TRUE(Near(frame.At(edge.x, edge.y), Rgb(kSky), 2)) << "picture edge at " << edge.x;
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, 0, 0}), {255, 0, 0}, 2)) << "cube at the picture's centre";
    EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), glm::vec3(300, 400, 10));
}

TEST_F(WindowTest, ScreenshotIsAPngOfTheLastPresentedFrame) {
    Camera* cam = AddMainCamera();
    test::AddBlock(engine.scene(), test::MakeCube(), test::MakeMaterial("unlit", {1, 0, 0, 1}), {-1.5f, 2, 0});
    Frames(2);
    // The process id keeps test runs going on at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() / ("hexlay_shot_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(window->SaveScreenshot(file));
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, so the pixel arithmetic
    // below can count on 3 bytes each.
    unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    // Removed before the assertion, so a failed decode leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
    // PNG rows run top-down.
    const glm::vec3 s = cam->WorldToScreenPoint({-1.5f, 2, 0});
    // The row is flipped because screen y counts upwards. The point is 2 units above the centre,
    // at y = 400 + 160 = 560, so its row is 799 - 560 = 239.
    const unsigned char* p = png + ((h - 1 - static_cast<int>(s.y)) * w + static_cast<int>(s.x)) * 3;
    EXPECT_TRUE(Near({p[0], p[1], p[2], 255}, {255, 0, 0}, 2));
    EXPECT_TRUE(Near({png[0], png[1], png[2], 255}, Rgb(kSky), 2));
    stbi_image_free(png);

    LogCapture log;
    EXPECT_FALSE(window->SaveScreenshot("/nonexistent-folder/shot.png"));
    // Capturing began after the successful save, so this one error belongs to the save into the
    // missing folder.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WindowTest, CaptureShowsThePresentedFrameNotWhatChangedSince) {
    Camera* cam = AddMainCamera();
    auto material = test::MakeMaterial("unlit", {1, 0, 0, 1});
    GameObject* cube = test::AddBlock(engine.scene(), test::MakeCube(), material, {0, 0, 0});
    // A capture before the first frame gives an empty image, which callers can tell by its width
    // of 0.
    EXPECT_EQ(window->CaptureFrame().width, 0) << "nothing presented yet";
    Frames(1);
    // Material, clear colour and object all change after the frame was presented; a capture that
    // drew the scene again would show yellow in place of the red cube. The camera stays put
    // because the probes project through it.
    material->color = {0, 0, 1, 1};
    cam->backgroundColor = {1, 1, 0, 1};
    engine.scene().DestroyImmediate(cube);
    const Image frame = window->CaptureFrame();
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, 0, 0}), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(Probe(frame, *cam, {2, 3, 0}), Rgb(kSky), 2));
    Frames(1);
    const Image next = window->CaptureFrame();
    // The next step picks up the changes: the cube is gone and the new clear colour shows in its
    // place.
    EXPECT_TRUE(Near(Probe(next, *cam, {0, 0, 0}), {255, 255, 0}, 2));
}

// A far sprite behind everything is drawn once and copied in place of the clear; what changes it shows at once,
// in the main picture and in a second camera's viewport alike.
TEST_F(WindowTest, ABackdropFollowsItsSpriteAndCameraFromFrameToFrame) {
    Scene& scene = engine.scene();
    Camera* cam = AddMainCamera();
    test::AddBlock(scene, test::MakeCube(), test::MakeMaterial("unlit", {1, 0, 0, 1}), {0, 0, 0});
    auto backdrop = [&](glm::u8vec4 color, int layer) {
        GameObject* go = scene.CreateObject("Backdrop");
        go->SetLayer(layer);
        go->transform()->SetLocalPosition({0, 0, 50});
        go->transform()->SetLocalScale({5, 5, 1});  // 10 units across: the whole view
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(test::MakeTexture(2, 2, color), {0, 0, 2, 2}, {0.5f, 0.5f}, 1);
        // Queue 1000 is below the cube's 2000, and z = 50 lies behind it, so the sprite is both
        // drawn early and farthest away.
        sr->renderQueue = 1000;
        return sr;
    };
    SpriteRenderer* back = backdrop({0, 255, 0, 255}, 0);
    // Layer 0 only; the corner camera takes layer 8 only. Each camera sees just its own backdrop,
    // so a change to one must leave the other's picture alone.
    cam->cullingMask = 1;
    Camera* corner = test::AddCamera(scene, "Corner", {0, 0, -10}, {0, 0, 0});
    corner->depth = 1;
    // Covers pixels 225 to 449 across and 600 to 799 up. The probe at x = 400 is inside it and the
    // one at x = 200 is just to its left, over the main picture.
    corner->rect = {0.5f, 0.75f, 0.5f, 0.25f};
    corner->cullingMask = 1 << 8;
    corner->backgroundColor = {1, 1, 1, 1};
    backdrop({255, 0, 255, 255}, 8);
    const glm::ivec2 inCorner(400, 750), besideCorner(200, 750);
    // A backdrop is drawn into its picture and copied from the second frame on; the whole corner pass, once
    // drawn twice alike, from the third: each check is of copies.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            // Nothing in the scene changes between these steps, so each one is marked for drawing.
            MarkFrameDirty();
            engine.Step();
        }
    };

    // The view is 5.6 units across: x from -2.8 to 2.8.
    settle();
    Image frame = window->CaptureFrame();
    EXPECT_TRUE(Near(Probe(frame, *cam, {0, 0, 0}), {255, 0, 0}, 2)) << "the cube in front";
    EXPECT_TRUE(Near(Probe(frame, *cam, {2, -3, 0}), {0, 255, 0}, 2)) << "the backdrop";
    EXPECT_TRUE(Near(frame.At(inCorner.x, inCorner.y), {255, 0, 255}, 2)) << "the corner's backdrop";
    EXPECT_TRUE(Near(frame.At(besideCorner.x, besideCorner.y), {0, 255, 0}, 2)) << "beside the corner";

    back->color = {0, 0, 1, 1};  // tints green to black
    settle();
    frame = window->CaptureFrame();
    EXPECT_TRUE(Near(Probe(frame, *cam, {2, -3, 0}), {0, 0, 0}, 2)) << "tinted";
    EXPECT_TRUE(Near(frame.At(inCorner.x, inCorner.y), {255, 0, 255}, 2)) << "the corner's own backdrop kept";

    back->color = {1, 1, 1, 1};
    // The sprite is 10 units wide and now spans -10 to 0. Its colour is white again, which leaves
    // the green texture as it is.
    back->transform()->SetLocalPosition({-5, 0, 50});  // now covering the left half only
    settle();
    frame = window->CaptureFrame();
    EXPECT_TRUE(Near(Probe(frame, *cam, {-2, -3, 0}), {0, 255, 0}, 2)) << "moved: still on the left";
    EXPECT_TRUE(Near(Probe(frame, *cam, {2, -3, 0}), Rgb(kSky), 2)) << "moved: the clear on the right";

    cam->backgroundColor = {1, 1, 0, 1};
    // The backdrop still ends at x = 0, so the strip from 0 to 0.8 shows the clear colour. A copy
    // kept from the old camera position would be wrong both there and on the left.
    cam->transform()->SetLocalPosition({-2, 0, -10});  // the view now from -4.8 to 0.8
    settle();
    frame = window->CaptureFrame();
    EXPECT_TRUE(Near(Probe(frame, *cam, {-4, -3, 0}), {0, 255, 0}, 2)) << "camera moved: the backdrop";
    EXPECT_TRUE(Near(Probe(frame, *cam, {0.5f, -3, 0}), {255, 255, 0}, 2)) << "camera moved: the new clear colour";
}

// A pass that stands still is copied from the frame before while another one moves; whatever changes in it
// shows on the very next frame.
TEST_F(WindowTest, AStillPassIsCopiedAndShowsAChangeAtOnce) {
    Scene& scene = engine.scene();
    Camera* cam = AddMovingMainAndStillCorner();
    auto cornerMaterial = test::MakeMaterial("unlit", {0, 0, 1, 1});
    GameObject* still = test::AddBlock(scene, test::MakeCube(), cornerMaterial, {0, 0, 0}, "Still");
    still->SetLayer(8);
    auto frame = [&] { return MovingFrame(); };
    // The corner is 225 x 200 pixels from (225, 600); its view is 10 units high: 20 pixels a unit.
    const glm::ivec2 cornerCentre(337, 700), cornerEdge(232, 790), cornerRight(337 + 40, 700);
    for (int i = 0; i < 3; ++i) frame();  // kept once drawn twice alike: copied from the third frame on
    Image shot = frame();
    EXPECT_TRUE(Near(shot.At(cornerCentre.x, cornerCentre.y), {0, 0, 255}, 2)) << "the corner's cube";
    EXPECT_TRUE(Near(shot.At(cornerEdge.x, cornerEdge.y), {255, 255, 255}, 2)) << "the corner's clear";
    EXPECT_TRUE(Near(Probe(shot, *cam, {0, -0.3f, 0}), {255, 0, 0}, 2)) << "the moving cube";

    cornerMaterial->color = {0, 1, 0, 1};
    shot = frame();
    EXPECT_TRUE(Near(shot.At(cornerCentre.x, cornerCentre.y), {0, 255, 0}, 2)) << "tinted: shown at once";

    for (int i = 0; i < 3; ++i) frame();
    still->transform()->SetLocalPosition({2, 0, 0});  // 40 pixels to the right
    shot = frame();
    EXPECT_TRUE(Near(shot.At(cornerCentre.x, cornerCentre.y), {255, 255, 255}, 2)) << "moved: gone from the centre";
    EXPECT_TRUE(Near(shot.At(cornerRight.x, cornerRight.y), {0, 255, 0}, 2)) << "moved: shown at once";
}

// Of many blocks standing still in a copied pass, one taking a colour of its own and one moving show on the
// very next frame; the rest stay as they stood.
TEST_F(WindowTest, AStillPassOfManyBlocksShowsOneBlockRecolouredOrMovedAtOnce) {
    Scene& scene = engine.scene();
    AddMovingMainAndStillCorner();
    auto shared = test::MakeMaterial("unlit", {0, 0, 1, 1});
    auto cube = test::MakeCube();
    std::vector<GameObject*> blocks;
    for (int y : {-2, 2})
        for (int x : {-4, -2, 0, 2, 4}) {
            blocks.push_back(
                test::AddBlock(scene, cube, shared, {static_cast<float>(x), static_cast<float>(y), 0}, "Still"));
            blocks.back()->SetLayer(8);
        }
    auto frame = [&] { return MovingFrame(); };
    auto at = [](const Image& shot, int x, int y) { return shot.At(337 + 20 * x, 700 + 20 * y); };
    for (int i = 0; i < 4; ++i) frame();  // kept, and copied
    Image shot = frame();
    EXPECT_TRUE(Near(at(shot, 2, 2), {0, 0, 255}, 2)) << "a still block";

    blocks[8]->GetComponent<MeshRenderer>()->material()->color = {0, 1, 0, 1};  // the one at (2, 2)
    shot = frame();
    EXPECT_TRUE(Near(at(shot, 2, 2), {0, 255, 0}, 2)) << "its own colour: shown at once";
    EXPECT_TRUE(Near(at(shot, 4, 2), {0, 0, 255}, 2)) << "its neighbour as it was";

    for (int i = 0; i < 4; ++i) frame();
    blocks[0]->transform()->SetLocalPosition({-4, 0, 0});  // from (-4, -2)
    shot = frame();
    EXPECT_TRUE(Near(at(shot, -4, 0), {0, 0, 255}, 2)) << "moved: shown at once";
    EXPECT_TRUE(Near(at(shot, -4, -2), {255, 255, 255}, 2)) << "moved: gone from where it stood";
    EXPECT_TRUE(Near(at(shot, 2, 2), {0, 255, 0}, 2)) << "the recoloured one still";
}

// Events as SDL delivers them reach Input in picture pixels, y up; touches come from the finger events alone.
// Presses and releases only: the display's own pointer may send moves at any time.
class RecordingHandler : public PointerHandler {
public:
    // Moves are left out of the record but still answered with true, like the other events.
    bool OnPointer(const PointerEvent& e) override {
        if (e.kind != PointerEvent::Kind::Move) events.push_back(e);
        return true;
    }
    std::vector<PointerEvent> events;
};

// Queues raw SDL events, lets one step deliver them together, then checks what Input passed on.
TEST_F(WindowTest, FeedsMouseTouchKeysAndTextToInput) {
    Input& input = *engine.Service<Input>();
    RecordingHandler handler;
    // Input keeps the pointer to this local object, which is why it is removed again at the end.
    input.AddPointerHandler(&handler, 0);
    std::vector<std::string> typed;
    input.AddTextListener([&](const std::string& t) { typed.push_back(t); });

    // SDL_PushEvent copies the event into its queue, so a local may be passed and changed for the
    // next push.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 700;  // 100 from the bottom
    push(down);
    SDL_Event fromTouch = down;
    // SDL also reports touches as mouse events and marks them with this id. The event must be
    // dropped, or one tap would count as two presses.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    push(fromTouch);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // Finger positions are fractions of the window with y down: 0.5 × 450 = 225 across and (1 -
    // 0.25) × 800 = 600 up.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array of bytes. The character takes three bytes in UTF-8 and must
    // arrive as one piece of text.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "中");
    push(text);
    engine.Step();

    // Mouse down and up, then finger down and up. The mouse press made from a touch is not among
    // them.
    ASSERT_EQ(handler.events.size(), 4u);
    EXPECT_EQ(handler.events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(handler.events[0].id, 0);
    EXPECT_EQ(handler.events[0].position, glm::vec2(100, 100));
    EXPECT_EQ(handler.events[1].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(handler.events[2].kind, PointerEvent::Kind::Down);
    // Pointer ids are the engine's own: the mouse is 0 and this finger is 1, not SDL's 77.
    EXPECT_EQ(handler.events[2].id, 1);
    EXPECT_EQ(handler.events[2].position, glm::vec2(225, 600));
    EXPECT_EQ(handler.events[3].kind, PointerEvent::Kind::Up);
    EXPECT_TRUE(input.GetKeyDown("W"));
    EXPECT_EQ(typed, std::vector<std::string>{"中"});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    engine.Step();
    // Closing only raises a flag: the step returns as usual and the caller decides when to stop.
    EXPECT_TRUE(engine.quitRequested());
    input.RemovePointerHandler(&handler);
}

// A rest ends on the first event that comes; whatever else was queued then, or is queued before the next frame,
// is that frame's too. Here the window hears of the pointer leaving and the focus going while it rests, as when
// another window opens beside it, and a click is pushed after the rest.
TEST_F(WindowTest, TakesEveryQueuedEventInTheFrameAfterARest) {
    Input& input = *engine.Service<Input>();
    RecordingHandler handler;
    input.AddPointerHandler(&handler, 0);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    for (int i = 0; i < 10; ++i) {
        const int64_t drawn = engine.presentedFrames();
        engine.Step();
        if (engine.presentedFrames() == drawn) break;
    }
    const int hook = engine.AddHook(Phase::EndOfFrame, [&] {
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = SDL_WINDOWEVENT_LEAVE;
        push(w);
        w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(w);
    });
    const int64_t drawn = engine.presentedFrames();
    engine.Step();
    engine.RemoveHook(hook);
    ASSERT_EQ(engine.presentedFrames(), drawn) << "the frame drew something, so it did not rest";

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 700;
    push(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    engine.Step();
    ASSERT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(handler.events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(handler.events[1].kind, PointerEvent::Kind::Up);
    input.RemovePointerHandler(&handler);
}

}  // namespace
}  // namespace hx
