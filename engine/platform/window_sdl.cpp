#include <SDL.h>
#ifdef HEXLAY_WEB
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/sdl_device.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace hx {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
constexpr int kDefaultFrameRate = 60;

// A controller's button as a key name ("PadUp", "PadA" …), or null for buttons nothing reads.
const char* PadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        default: return nullptr;
    }
}
// A resting loop still runs a frame this often, so that per-frame work polling the clock is never far behind.
constexpr double kLongestRest = 0.25;
constexpr double kHiddenRest = 0.1;
#ifdef HEXLAY_WEB
// The browser calls every frame from its own animation timer, and a page never blocks: no pacing or resting.
constexpr bool kPacedByHost = true;
#else
constexpr bool kPacedByHost = false;
#endif

class SdlWindow final : public Window {
public:
    SdlWindow(Engine& engine, SDL_Window* window, SDL_GLContext context, bool uncapped, bool fill)
        : engine_(engine), window_(window), context_(context), uncapped_(uncapped), fill_(fill) {
        renderer_ = std::make_shared<GlRenderer>();
        InstallRenderer(engine_, renderer_);
        auto device = std::make_unique<SdlDevice>(&engine_.device());
        device_ = device.get();
        engine_.SetDevice(std::move(device));
        UpdateLayout();
        hooks_[0] = engine_.AddHook(Phase::Input, [this] { PumpEvents(); });
        hooks_[1] = engine_.AddHook(
            Phase::Render, [this] { DrawScene(); }, 0);
        hooks_[2] = engine_.AddHook(
            Phase::Render, [this] { Present(); }, 100);
        if (!kPacedByHost) engine_.SetRest([this](double seconds) { Rest(seconds); });
    }

    ~SdlWindow() override {
        // The window closes before its engine; if the engine has already gone, only SDL is left to close.
        if (Engine::current() == &engine_) {
            for (int id : hooks_) engine_.RemoveHook(id);
            engine_.SetRest(nullptr);
            InstallRenderer(engine_, nullptr);
            if (&engine_.device() == device_) {
                auto plain = std::make_unique<RecordingDevice>();
                plain->SetLanguageOverride(device_->languageOverride());
                const DeviceSettings& s = device_->settings();
                plain->SetNeverSleep(s.neverSleep);
                plain->SetTargetFrameRate(s.targetFrameRate);
                plain->SetRunInBackground(s.runInBackground);
                engine_.SetDevice(std::move(plain));
            }
        }
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
    }

    bool SaveScreenshot(const std::filesystem::path& file) override {
        const Image frame = CaptureFrame();
        if (frame.width <= 0 || frame.height <= 0) {
            Log::Error("no frame to save as " + file.string());
            return false;
        }
        // PNG rows run top-down; the frame's bottom-up. Alpha is dropped: the frame is opaque.
        std::vector<uint8_t> rgb(static_cast<size_t>(frame.width) * frame.height * 3);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* src = &frame.rgba[(static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4];
                uint8_t* dst = &rgb[(static_cast<size_t>(y) * frame.width + x) * 3];
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        std::string png;
        auto append = [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        };
        std::string error = "the picture could not be encoded";
        if (!stbi_write_png_to_func(append, &png, frame.width, frame.height, 3, rgb.data(), frame.width * 3) ||
            !WriteFileAtomically(file, png, error)) {
            Log::Error("cannot write the screenshot " + file.string() + ": " + error);
            return false;
        }
        return true;
    }

    Image CaptureFrame() const override {
        SDL_GL_MakeCurrent(window_, context_);
        return renderer_->ReadFrame();
    }

    glm::ivec2 drawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }

    glm::ivec4 pictureRect() const override { return PictureRect(drawableSize().x, drawableSize().y, fill_); }

    void SetSize(int width, int height) override {
        SDL_SetWindowSize(window_, width, height);
        UpdateLayout();
    }

    void SetFullscreen(bool on) override {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        UpdateLayout();
    }

    bool fullscreen() const override {
        return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    }

private:
    void UpdateLayout() {
        MarkFrameDirty();  // the bars around the picture change even when the picture's size does not
        drawable_ = drawableSize();
        picture_ = PictureRect(drawable_.x, drawable_.y, fill_);
        engine_.SetScreenSize(picture_.z, picture_.w);
        renderer_->SetLayout(drawable_, picture_);
    }

    glm::vec2 ToScreen(float windowX, float windowY) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return WindowToScreen({windowX, windowY}, {w, h}, drawable_, picture_);
    }

    glm::vec2 FingerToScreen(float nx, float ny) const {
        // Finger positions are fractions of the window, from the top-left.
        return glm::vec2(nx, 1.0f - ny) * glm::vec2(drawable_) - glm::vec2(picture_);
    }

    int PointerIdFor(SDL_FingerID finger, bool allocate) {
        auto it = fingers_.find(finger);
        if (it != fingers_.end()) return it->second;
        if (!allocate) return -1;
        // Id 0 is the mouse; fingers take the smallest free id from 1.
        int id = 1;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [f, used] : fingers_) taken |= used == id;
            if (!taken) break;
        }
        fingers_[finger] = id;
        return id;
    }

    void Handle(const SDL_Event& e) {
        Input* input = engine_.Service<Input>();
        switch (e.type) {
            case SDL_QUIT: engine_.RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
                // Shown again, or uncovered: the picture must be drawn anew.
                if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    MarkFrameDirty();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                if (input && name && *name) input->FeedKey(name, down);
                break;
            }
            case SDL_TEXTINPUT:
                if (input) input->FeedText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches also arrive as mouse events; they are taken from the finger events instead.
                if (e.button.which == SDL_TOUCH_MOUSEID || !input) break;
                // The right button is a key ("MouseRight"), not a pointer: it never starts a swipe.
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    input->FeedKey(Input::kRightButtonKey, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                if (e.button.button != SDL_BUTTON_LEFT) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down == mouseDown_) break;
                mouseDown_ = down;
                input->FeedPointer({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !input) break;
                input->FeedPointer({PointerEvent::Kind::Move, 0,
                                    ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!input) break;
                const int id = PointerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                const PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                                : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                         : PointerEvent::Kind::Move;
                input->FeedPointer({kind, id, FingerToScreen(e.tfinger.x, e.tfinger.y)});
                if (kind == PointerEvent::Kind::Up) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                // The left stick drives the same stick as the keys; SDL's y grows downwards.
                if (input && e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    input->FeedAxis("LeftX", e.caxis.value / 32767.0f);
                else if (input && e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    input->FeedAxis("LeftY", -e.caxis.value / 32767.0f);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // The buttons the interface and the puzzle read, as keys.
                if (const char* key = PadKey(e.cbutton.button); input && key)
                    input->FeedKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (&engine_.device() == device_) device_->OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (&engine_.device() == device_) device_->CloseController(e.cdevice.which);
                break;
            default: break;
        }
    }

    void PumpEvents() {
        // The wait for this frame's deadline comes before its events, not after the last presentation, so that
        // the last frame of a run is not followed by a sleep and the events read are as fresh as they can be.
        if (std::exchange(paceDue_, false)) Pace();
        for (const SDL_Event& waited : std::exchange(early_, {})) Handle(waited);
        // Everything queued by now is this frame's. A wait for events leaves a mark at the end of what it
        // gathered, and SDL_PollEvent stops there: what was queued after it (a click that came after a rest
        // ended on the window's own news) would wait for a later frame. Taking the queue as it stands drops the
        // mark and cannot run on forever while events keep coming.
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(e);
        // A minimised window that should not run in the background waits here for events instead.
        while (!kPacedByHost && !engine_.quitRequested() && !engine_.device().settings().runInBackground &&
               (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
            if (SDL_WaitEventTimeout(&e, 100)) Handle(e);
        }
        const glm::ivec2 now = drawableSize();
        if (now != drawable_) UpdateLayout();
    }

    bool Hidden() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0; }

    // A hidden or minimised window draws nothing; the frame stays due for when it shows again.
    void DrawScene() {
        if (Hidden()) return;
        SDL_GL_MakeCurrent(window_, context_);
        renderer_->RenderScene();
    }

    void Present() {
        if (Hidden()) {
            MarkFrameDirty();
            Rest(kHiddenRest);
            return;
        }
        renderer_->FinishFrame();
        SDL_GL_SwapWindow(window_);
        paceDue_ = true;
    }

    // The rest between frames that draw nothing: to the next frame's deadline at least, then until an event
    // arrives or `seconds` (at most kLongestRest) have passed.
    void Rest(double seconds) {
        if (kPacedByHost) return;
        Pace();
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(std::min(seconds, kLongestRest)));
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            // The event is kept for the next frame's pump: handled now, its key presses would be forgotten
            // when that frame begins.
            if (SDL_Event e; SDL_WaitEventTimeout(&e, static_cast<int>(left.count()))) {
                early_.push_back(e);
                break;
            }
        }
    }

    // Sleeps to the next frame's deadline. Deadlines advance by whole periods so that the average holds; a
    // frame late by more than a period starts a new schedule instead of rushing to catch up.
    void Pace() {
        if (uncapped_ || kPacedByHost) return;
        const int target = engine_.device().settings().targetFrameRate;
        const int fps = target > 0 ? target : kDefaultFrameRate;
        const auto period =
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame_.time_since_epoch().count() == 0) {
            // The first frame has no earlier one to keep its distance from: the schedule starts with it.
            nextFrame_ = now;
        } else {
            nextFrame_ += period;
            if (now > nextFrame_) nextFrame_ = now;
        }
        if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
    }

    Engine& engine_;
    SDL_Window* window_;
    SDL_GLContext context_;
    bool uncapped_;
    bool fill_;
    std::shared_ptr<GlRenderer> renderer_;
    SdlDevice* device_ = nullptr;
    int hooks_[3] = {0, 0, 0};
    glm::ivec2 drawable_{1};
    glm::ivec4 picture_{0, 0, 1, 1};
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    std::vector<SDL_Event> early_;  // taken from the queue while resting
    std::chrono::steady_clock::time_point nextFrame_{};
    bool paceDue_ = false;  // a frame was presented: the next one waits for its deadline first
};

}  // namespace

std::unique_ptr<Window> OpenWindow(Engine& engine, const WindowOptions& options) {
    auto fail = [](const std::string& what) -> std::unique_ptr<Window> {
        Log::Error("cannot open a window: " + what + ": " + SDL_GetError());
        return nullptr;
    };
    // SDL's video stays up once started, for the rest of the process: shutting it down unloads the GL
    // driver, and a window opened again would load it anew.
    static bool sdlVideoUp = false;
    if (!sdlVideoUp) {
        if (SDL_InitSubSystem(kSubsystems) != 0) return fail("no display");
        // Without a display SDL falls back to drawing offscreen, which shows nobody anything; that is
        // only wanted when asked for by name (SDL_VIDEODRIVER=offscreen).
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
            SDL_QuitSubSystem(kSubsystems);
            SDL_SetError("only the %s video driver is available", driver);
            return fail("no display");
        }
        sdlVideoUp = true;
    }
#ifdef HEXLAY_WEB
    // WebGL 2. Its drawing buffer is kept between frames, as a window's is: a frame that draws nothing shows
    // the last one, and kept pictures are read back from it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    EM_ASM({ EGL.contextAttributes.preserveDrawingBuffer = true; });
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) return fail("no window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return fail("no OpenGL 3.3 context");
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(options.uncapped ? 0 : 1);
    return std::make_unique<SdlWindow>(engine, window, context, options.uncapped, options.fill);
}

}  // namespace hx
