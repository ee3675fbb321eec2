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
inline bool HasTextureStorage() { return true; }
#else
// A window's pixels are stored blue first; pictures kept in that layout copy back as plain rows.
inline constexpr GLenum kKeptPixelLayout = GL_BGRA;
// glTexStorage2D: OpenGL 4.2, and on nearly every 3.3 driver as an extension.
inline bool HasTextureStorage() {
    static const bool has = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    return has;
}
#endif
}  // namespace hx
