// The UI in a real window (Xvfb in the test command): texts in Chinese, Russian and German and a button are
// drawn, and a click pushed as SDL mouse events goes through the window, the input and the event system.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace hx {
namespace {

// Red and green are low, about 26 of 255, so bright text stands out clearly from it in InkIn.
constexpr glm::vec4 kBackground{0.1f, 0.1f, 0.3f, 1.0f};

class WindowUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenWindow(engine);
        // Skipping returns from SetUp here and keeps the test body from running, so nothing below
        // has to allow for a missing window.
        if (!window) GTEST_SKIP() << "no display";
        InstallUi(engine);
        canvas = engine.scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* bg = Element("Background", {0, 0}, {0, 0});
        auto* rt = bg->GetComponent<RectTransform>();
        // Anchors at opposite corners with a size of zero stretch the background over the whole
        // canvas.
        rt->SetAnchors({0, 0}, {1, 1});
        auto* image = bg->AddComponent<UiImage>();
        image->color = kBackground;
        // Leaves the background out of hit testing; a press on it counts as a press on nothing.
        image->raycastTarget = false;
    }
    // Closes the window while the engine it was opened with is still alive.
    void TearDown() override { window.reset(); }

    GameObject* Element(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        GameObject* go = engine.scene().CreateObject(name, canvas->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta(size);
        go->transform()->SetLocalPosition({pos, 0});
        return go;
    }
    Text* Label(const std::string& name, const std::string& text, glm::vec2 pos) {
        auto* t = Element(name, pos, {700, 120})->AddComponent<Text>();
        t->SetText(text);
        t->fontSize = 80;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    // Frame pixels inside a canvas rectangle that are much brighter than the background.
    int InkIn(const Image& frame, glm::vec2 centre, glm::vec2 size) const {
        glm::vec2 lo, hi;
        ToPixels(centre - size * 0.5f, lo);
        ToPixels(centre + size * 0.5f, hi);
        int ink = 0;
        // Counting needs both red and green above 200: white text passes, while the dark
        // background and the red button do not.
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                if (frame.At(x, y).x > 200 && frame.At(x, y).y > 200) ++ink;
        return ink;
    }
    // Canvas units (from the centre) to frame pixels.
    void ToPixels(glm::vec2 canvasPoint, glm::vec2& px) const {
        // The picture may cover just part of the frame: x and y give its corner, z and w its size.
        // Canvas points are measured from its centre, so half the size is added before the scaled
        // point.
        const glm::ivec4 pic = window->pictureRect();
        const float s = canvas->GetComponent<Canvas>()->scaleFactor();
        px = glm::vec2(pic.x, pic.y) + glm::vec2(pic.z, pic.w) * 0.5f + canvasPoint * s;
    }
    // Takes the path of ToPixels and then goes on to window coordinates, since SDL reports the
    // mouse in those and not in frame pixels.
    void PushClick(glm::vec2 canvasPoint, Uint8 mouseButton = SDL_BUTTON_LEFT) {
        glm::vec2 px;
        ToPixels(canvasPoint, px);
        const glm::ivec2 drawable = window->drawableSize();
        int ww = 0, wh = 0;
        // Relies on the window's GL context being the current one on this thread.
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = mouseButton;
        // The drawable can have more pixels than the window has units, hence the ratio. Y is
        // flipped as well, because SDL counts down from the top: in a drawable 1334 high, pixel
        // row 367 becomes 967 before scaling.
        e.button.x = static_cast<int>(px.x * ww / drawable.x);
        e.button.y = static_cast<int>((drawable.y - px.y) * wh / drawable.y);
        SDL_PushEvent(&e);
        // SDL copies a pushed event, so the same struct can be reused for the release with its
        // button and position unchanged.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }

    Engine engine{EngineConfig{.headless = false}};
    // Declared after the engine, so it is also destroyed before it.
    std::unique_ptr<Window> window;
    GameObject* canvas = nullptr;
};

TEST_F(WindowUiTest, DrawsTextsInEveryScriptAndAButtonThatClicksThroughTheWindow) {
    Label("Chinese", "关卡完成", {0, 400});
    Label("Russian", "Уровень", {0, 200});
    Label("German", "Größe", {0, 0});
    GameObject* go = Element("Button", {0, -300}, {300, 120});
    go->AddComponent<UiImage>()->color = {1, 0, 0, 1};
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(Action<>::Lambda([&] { ++clicks; }));

    for (int i = 0; i < 2; ++i) engine.Step();
    const Image frame = window->CaptureFrame();
    for (glm::vec2 at : {glm::vec2(0, 400), glm::vec2(0, 200), glm::vec2(0, 0)})
        EXPECT_GT(InkIn(frame, at, {700, 120}), 300) << "glyphs at y " << at.y;
    // The labels are 120 high, so the upper one ends at 340 and the next begins at 260; this strip
    // from 270 to 330 lies between them.
    EXPECT_EQ(InkIn(frame, {0, 300}, {700, 60}), 0) << "nothing between the lines";
    glm::vec2 px;
    ToPixels({0, -300}, px);
    const glm::u8vec4 red = frame.At(static_cast<int>(px.x), static_cast<int>(px.y));
    EXPECT_GT(red.x, 150);
    EXPECT_LT(red.y, 50);

    // Both clicks are queued before the step and handled within it, so the count of 1 shows that
    // the second one, below the button, reached nothing.
    PushClick({0, -300});
    PushClick({0, -550});  // the background takes no presses
    engine.Step();
    EXPECT_EQ(clicks, 1);

    // The right button is a key of its own, never a press on what lies beneath.
    std::vector<std::string> keys;
    Input::current()->AddKeyDownListener([&](const std::string& key) { keys.push_back(key); });
    PushClick({0, -300}, SDL_BUTTON_RIGHT);
    engine.Step();
    EXPECT_EQ(clicks, 1);
    // A single entry: the listener hears the button going down and not its release.
    EXPECT_EQ(keys, std::vector<std::string>{Input::kRightButtonKey});
}

TEST_F(WindowUiTest, SpritesKeepTheirOrientation) {
    // Rows bottom-up: red, green along the bottom; blue, white along the top.
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 2;
    // Without filtering each texel stays a solid block, so the samples do not pick up colour from
    // their neighbours.
    texture->linearFilter = false;
    texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // At 400 by 400 each texel covers 200 by 200, which puts the probes at plus and minus 100 in
    // the middle of their blocks.
    auto* image = Element("Picture", {0, 0}, {400, 400})->AddComponent<UiImage>();
    image->sprite = Sprite::Whole(texture);
    for (int i = 0; i < 2; ++i) engine.Step();
    const Image frame = window->CaptureFrame();
    const auto at = [&](glm::vec2 p) {
        glm::vec2 px;
        ToPixels(p, px);
        const glm::u8vec4 c = frame.At(static_cast<int>(px.x), static_cast<int>(px.y));
        // Reduces each channel to on or off, so small differences in the drawn colour do not
        // matter.
        return glm::ivec3(c.x > 128, c.y > 128, c.z > 128);
    };
    EXPECT_EQ(at({-100, -100}), glm::ivec3(1, 0, 0));
    EXPECT_EQ(at({100, -100}), glm::ivec3(0, 1, 0));
    EXPECT_EQ(at({-100, 100}), glm::ivec3(0, 0, 1));
    EXPECT_EQ(at({100, 100}), glm::ivec3(1, 1, 1));
}

}  // namespace
}  // namespace hx
