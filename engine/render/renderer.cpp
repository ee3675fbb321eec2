/*
 * One shared renderer fills both service slots; the copy must precede the move.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"

namespace hx {

void InstallRenderer(Engine& engine, std::shared_ptr<Renderer> renderer) {
    engine.SetService<OverlaySink>(renderer);
    engine.SetService<Renderer>(std::move(renderer));
}

}  // namespace hx
