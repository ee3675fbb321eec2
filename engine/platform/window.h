// The desktop window: SDL2 with an OpenGL 3.3 core context. Opening it installs, on the engine, the event
// pump that feeds Input (Input phase), the SDL device, the GL renderer (Render phase: scene at 0, present at
// 100) and frame pacing. The picture keeps 9:16 inside the window, with black bars around it, or fills the
// window in any shape when asked (`fill`); the engine's screen is that picture in drawable pixels. Headless
// runs install the null renderer instead.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace hx {

class Engine;

struct WindowOptions {
    int width = 450, height = 800;
    std::string title = "hexlay";
    bool fullscreen = false;
    bool uncapped = false;  // no vsync and no frame cap: for measuring
    bool fill = false;      // the picture fills the window, whatever its shape, instead of keeping 9:16
};

class Window {
public:
    virtual ~Window() = default;
    // A PNG of the last presented frame, bars included; false (with one error line) when it cannot be written.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual Image CaptureFrame() const = 0;
    virtual glm::ivec2 drawableSize() const = 0;
    virtual glm::ivec4 pictureRect() const = 0;  // the letter-boxed picture in drawable pixels
    virtual void SetSize(int width, int height) = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
};

// Null (and one error line) when no display can be opened.
std::unique_ptr<Window> OpenWindow(Engine& engine, const WindowOptions& options = {});

// Headless: the recording device stays, the null renderer accepts overlays, nothing draws.
void InstallHeadlessPlatform(Engine& engine);

// The largest 9:16 rectangle centred in a drawable of the given size (x, y, width, height).
glm::ivec4 LetterboxRect(int drawableWidth, int drawableHeight);
// The picture in a drawable: all of it with `fill`, else the letter-boxed rectangle.
glm::ivec4 PictureRect(int drawableWidth, int drawableHeight, bool fill);

// A window position (points from the top-left) to engine screen pixels (from the picture's bottom-left, y up).
glm::vec2 WindowToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize, glm::ivec4 picture);

}  // namespace hx
