// How the renderer shades a draw. Meshes, sprites and particles draw Unlit (texture times colour) or Lit
// (vertex colours shaded by one fixed light); the UI overlay draws unlit in screen space.
#pragma once

namespace hx {

enum class ShaderProgram { Unlit, Lit };

}  // namespace hx
