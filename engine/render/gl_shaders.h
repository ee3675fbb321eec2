// GLSL sources of the scene program (lit, or unlit for unlit, unlit_transparent and sprites, and the UI overlay)
// and the particles' point and streak programs. Scene instances carry their model matrix, colour and texture rectangle;
// the overlay's vertices carry their colour, its instance attributes held at the identity. The same sources serve
// GLSL 3.30 on the desktop and GLSL ES 3.00 (WebGL 2) in the browser: only the version line differs.
#pragma once

namespace hx {

#ifdef HEXLAY_WEB
#define HX_GLSL_VERSION "#version 300 es\nprecision highp float;\n"
#else
#define HX_GLSL_VERSION "#version 330 core\n"
#endif

inline constexpr const char* kSceneVertexShader = HX_GLSL_VERSION R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvRect;
uniform mat4 uViewProj;
uniform bool uLit;
out vec2 vUv;
out vec4 vColor;
// One fixed light from above and a little in front, so that tops read brighter than sides. Lit per
// vertex: the blocks' faces are flat, and a software rasteriser pays for every instruction per pixel.
const vec3 kToLight = normalize(vec3(-0.3, 1.0, -0.5));
const float kAmbient = 0.5;
const float kDiffuse = 0.55;
void main() {
    gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0));
    vUv = iUvRect.xy + aUv * iUvRect.zw;
    vColor = iColor;
    if (uLit) {
        // Rotation times inverse scale, without inverting the matrix: exact for placements without shear.
        mat3 m = mat3(iModel);
        vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
        vec3 n = m * (aNormal / s2);
        float len = length(n);
        float d = len > 0.0 ? max(dot(n / len, kToLight), 0.0) : 1.0;
        vColor.rgb *= min(kAmbient + kDiffuse * d, 1.0);
    }
}
)";

// Texture times the interpolated colour ("lit" lights its
// vertex colours in the vertex shader).
inline constexpr const char* kTexturedFragmentShader = HX_GLSL_VERSION R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Particles as point sprites, and streaks (streak.h) as triangles, from one vertex shader: world-space points
// with their colour and a pair of numbers, a point's size in pixels (worked out on the CPU), or a streak
// corner's place across it (-1 or 1) times its share of the width there, and that share (1, or 0 at a tip), so
// that their quotient is the place across at any width. A point's fragment takes the texture across it,
// bottom-up as the quads had it, or for particles without one works out a soft round dot from where it lies in
// the point (a software rasteriser pays for every texel fetched); a streak is full in its middle half and fades
// to nothing at its edges, as the dot does over its radius.
inline constexpr const char* kParticleVertexShader = HX_GLSL_VERSION R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aShape;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vAcross;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    gl_PointSize = aShape.x;
    vAcross = aShape;
    vColor = aColor;
}
)";

inline constexpr const char* kPointFragmentShader = HX_GLSL_VERSION R"(in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y)) * vColor;
}
)";

inline constexpr const char* kDotFragmentShader = HX_GLSL_VERSION R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord * 2.0 - 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(2.0 - 2.0 * r, 0.0, 1.0));
}
)";

inline constexpr const char* kStreakFragmentShader = HX_GLSL_VERSION R"(in vec4 vColor;
in vec2 vAcross;
out vec4 fragColor;
void main() {
    float across = abs(vAcross.x) / max(vAcross.y, 1e-6);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(2.0 - 2.0 * across, 0.0, 1.0));
}
)";

}  // namespace hx
