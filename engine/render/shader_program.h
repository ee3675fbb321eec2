// The GPU programs the renderer draws with. Meshes, sprites and particles draw Unlit (texture times colour)
// or Lit (vertex colours shaded by one fixed light); the UI overlay has its own screen-space program.
#pragma once

namespace hx {

enum class ShaderProgram { Unlit, Lit, Overlay };

}  // namespace hx
