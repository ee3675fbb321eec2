// The GL API the renderer calls: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in
// the browser, and the few values that differ between them.
#pragma once

#ifdef HEXLAY_WEB
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace hx {
#ifdef HEXLAY_WEB
// WebGL has no blue-first pixel layout.
inline constexpr GLenum kKeptPixelLayout = GL_RGBA;
#else
// A window's pixels are stored blue first; pictures kept in that layout copy back as plain rows.
inline constexpr GLenum kKeptPixelLayout = GL_BGRA;
#endif
}  // namespace hx
