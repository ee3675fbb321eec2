#include "engine/platform/main_loop.h"

#ifdef HEXLAY_WEB
#include <emscripten.h>
#endif

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace hx {
namespace {
struct Running {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;  // declared after the engine, so closed before it
};
}  // namespace

#ifdef HEXLAY_WEB
void RunUntilQuit(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window) {
    // Owned by the page from here on; the frame that sees a quit ends the loop and closes everything.
    auto* running = new Running{std::move(engine), std::move(window)};
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* r = static_cast<Running*>(arg);
            r->engine->Step();
            if (r->engine->quitRequested()) {
                emscripten_cancel_main_loop();
                delete r;
            }
        },
        running, 0, false);
}
#else
void RunUntilQuit(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window) {
    Running running{std::move(engine), std::move(window)};
    while (!running.engine->quitRequested()) running.engine->Step();
}
#endif

}  // namespace hx
