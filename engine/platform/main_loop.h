// Runs an engine's frames until it is asked to quit. The desktop loops here; a browser page must never block,
// so there the engine and its window are handed to the page's animation timer and the call returns at once.
#pragma once
#include <memory>

namespace hx {
class Engine;
class Window;

void RunUntilQuit(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window);
}  // namespace hx
