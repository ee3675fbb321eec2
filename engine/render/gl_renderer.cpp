#include "engine/render/gl_renderer.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/decoders.h"
#include "engine/core/log.h"
#include "engine/render/backdrop.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/still_pass.h"

namespace hx {
namespace {

// A float attribute of `count` components, `offset` bytes into records `stride` bytes apart in the bound buffer.
void FloatAttribute(GLuint index, GLint count, GLsizei stride, uintptr_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool valid = false;
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint id = 0;
    bool valid = false;
    bool opaque = false;  // every pixel's alpha is 255
    bool mipmapped = false;
    // What the texture's storage was made for.
    glm::ivec2 size{0};
    bool linear = false, repeat = false;
};

struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// A particle as a point sprite: its centre in the world and its size in pixels. A software rasteriser sets up
// and bins every primitive it is given, which for particles of a few pixels costs more than their pixels:
// one point is one primitive and one vertex, where a quad is two triangles of four. A point is drawn no larger
// than the driver allows (255 pixels in the software rasteriser, at least 64 wherever WebGL runs). A streak's
// corners are vertices of the same layout.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 shape;  // a point's size in pixels (and 0); a streak corner's place across it (gl_shaders.h)
    glm::vec4 color;
};

bool DrawnApart(const DrawBatch& b) { return b.kind == DrawKind::Particle || b.kind == DrawKind::Streak; }

// The instances a batch takes in the frame's instance buffer: particles and streaks take none, their vertices
// go apart.
size_t InstancesUploaded(const DrawBatch& b) { return DrawnApart(b) ? 0 : b.instances.size(); }

// Instance attribute locations of the scene program.
constexpr GLuint kInstanceModel = 3, kInstanceColor = 7, kInstanceUv = 8;

// Shaders and programs report their status through parallel GL calls; one check serves both.
template <class GetIv, class GetLog>
void CheckStatus(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const char* name, const char* what) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return;
    char log[2048];
    getLog(object, sizeof log, nullptr, log);
    Log::Error(std::string("shader ") + name + " does not " + what + ": " + log);
}

GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    CheckStatus(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, name, "compile");
    return s;
}

GLuint Link(const char* vs, const char* fs, const char* name) {
    GLuint p = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    CheckStatus(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, name, "link");
    return p;
}

struct Program {
    GLuint id = 0;
    GLint viewProj = -1;
    GLint lit = -1;  // Lit or Unlit
};

// Lit, Unlit and the UI overlay are one program, told apart by a uniform and by what is bound: each program
// linked, and each variant the driver compiles of it (by blend, depth and sampler state), holds a software
// rasteriser's memory for as long as the process runs (a second program for the overlay held 0.5 MB).
Program MakeProgram() {
    Program p;
    p.id = Link(kSceneVertexShader, kTexturedFragmentShader, "scene");
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lit = glGetUniformLocation(p.id, "uLit");
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
    return p;
}

// The next mip level: each pixel the mean of the (up to) 2 × 2 pixels it covers.
std::vector<uint8_t> HalveImage(const uint8_t* src, int w, int h, int& nw, int& nh) {
    nw = std::max(1, w / 2);
    nh = std::max(1, h / 2);
    std::vector<uint8_t> dst(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int c = 0; c < 4; ++c) {
                const int sum = src[(y0 * w + x0) * 4 + c] + src[(y0 * w + x1) * 4 + c] + src[(y1 * w + x0) * 4 + c] +
                                src[(y1 * w + x1) * 4 + c];
                dst[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    return dst;
}

int MipLevels(int w, int h, bool linear) {
    int levels = 0;
    for (int side = std::max(w, h); linear && side > 1; side /= 2) ++levels;
    return levels;
}

// Gives the bound texture its pixels at every level: all at once when `fresh` (storage for every level in one
// call where the driver has it: given level by level, a driver may hold each level apart until the texture is
// complete and then copy them together, half a megabyte of the game's memory playing the last level), else
// into the storage it has.
void PutLevels(int w, int h, const uint8_t* rgba, bool linear, bool fresh) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int levels = MipLevels(w, h, linear);
    const bool storage = HasTextureStorage();
    const auto put = [storage, fresh](int level, int lw, int lh, const uint8_t* pixels) {
        if (storage || !fresh)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, lw, lh, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        else
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    };
    if (storage && fresh) glTexStorage2D(GL_TEXTURE_2D, levels + 1, GL_RGBA8, w, h);
    put(0, w, h, rgba);
    // Mip levels made here rather than by glGenerateMipmap: a software rasteriser would first have to compile a
    // shader for it, which costs more at start-up than the few milliseconds done here.
    std::vector<uint8_t> level;
    const uint8_t* src = rgba;
    for (int i = 1; i <= levels; ++i) {
        int nw, nh;
        level = HalveImage(src, w, h, nw, nh);
        put(i, nw, nh, level.data());
        w = nw;
        h = nh;
        src = level.data();
    }
}

GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool linear, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    PutLevels(w, h, rgba, linear, true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MipLevels(w, h, linear));
    // Bilinear within the nearest mip level: trilinear costs a software rasteriser a good share of its time.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

struct GlRenderer::Impl {
    // Linked on first use: a screen without particles never pays for the point programs.
    Program scene, points, dots, streaks;
    // Each pass's instances in a buffer of its own, uploaded when the pass's stamp changes (or every frame
    // for a pass without one): a still pass of thousands of blocks is not sent again each frame.
    struct PassInstances {
        GLuint buffer = 0;
        uint64_t stamp = 0;
    };
    std::vector<PassInstances> passInstances;
    GLuint instanceBuffer = 0;  // the buffer of the pass being drawn
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    GLuint particleVao = 0, particleVbo = 0;
    std::vector<ParticleVertex> particleVertices;
    GLuint white = 0;
    // Bilinear on the top level only, for sprites shown at no more than a texel per pixel: the same picture
    // as their mipmapped sampling, and cheaper for a software rasteriser.
    GLuint topMipSampler = 0;
    // What the last presented frame drew: its plan (updated in place by the next, UpdateFramePlan) and overlays,
    // kept so that a screenshot can draw it again offscreen instead of every frame being copied aside before the
    // swap.
    std::vector<CameraPass> plan;
    std::vector<DrawList> lastOverlays;
    glm::ivec2 lastDrawable{0};
    glm::ivec4 lastPicture{0};
    bool hasFrame = false;
    GLuint captureFbo = 0, captureColor = 0, captureDepth = 0;
    glm::ivec2 captureSize{0};
    glm::ivec2 drawable{1};
    glm::ivec4 picture{0, 0, 1, 1};
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_set<std::string> reported;  // bad resources, logged once each
    std::vector<DrawInstance> instanceData;
    std::vector<DrawList> overlays;
    std::vector<OverlayVertex> overlayVertices;
    // Each pass's kept picture, by the pass's place in the frame: its clear and backdrop, or the whole pass
    // once it stood still (still_pass.h), and what each was drawn from. Pictures are kept upside down: a
    // driver that stores the window's rows top first and a picture's bottom first then copies one into the
    // other without a flip (as plain rows, see MakePicture), and any driver gives it back upright, flipped twice.
    struct KeptPicture {
        GLuint fbo = 0, color = 0;
        glm::ivec2 size{0};  // of the picture
        bool whole = false;  // the picture is of the whole pass, not of its clear and backdrop
        PassKey key;         // what the picture was drawn from: the backdrop's batch, or the whole pass
        PassKey passDrawn;   // what the whole pass was last drawn from, kept or not
    };
    std::vector<KeptPicture> pictures;
    bool sceneDrawn = false;

    static const Program& Linked(Program& program, const char* vs, const char* fs, const char* name) {
        if (!program.id) {
            program.id = Link(vs, fs, name);
            program.viewProj = glGetUniformLocation(program.id, "uViewProj");
            glUseProgram(program.id);
            if (const GLint texture = glGetUniformLocation(program.id, "uTexture"); texture >= 0)
                glUniform1i(texture, 0);
        }
        return program;
    }

    const Program& ProgramFor(const DrawBatch& b) {
        if (b.kind == DrawKind::Streak) return Linked(streaks, kParticleVertexShader, kStreakFragmentShader, "streaks");
        if (b.kind != DrawKind::Particle) return SceneProgram();
        if (b.texture) return Linked(points, kParticleVertexShader, kPointFragmentShader, "points");
        return Linked(dots, kParticleVertexShader, kDotFragmentShader, "dots");
    }

    const Program& SceneProgram() {
        if (!scene.id) scene = MakeProgram();
        return scene;
    }

    void ReportOnce(const std::string& line) {
        if (reported.insert(line).second) Log::Error(line);
    }

    void EnsureCaptureTarget(glm::ivec2 size) {
        if (captureFbo && captureSize == size) return;
        if (!captureFbo) {
            glGenFramebuffers(1, &captureFbo);
            glGenRenderbuffers(1, &captureColor);
            glGenRenderbuffers(1, &captureDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, captureColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, captureDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, captureFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, captureColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, captureDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("the screenshot's offscreen frame is incomplete");
        captureSize = size;
    }

    // The scene part of a frame into `target` (0: the back buffer); returns its draw calls.
    int DrawScene(const std::vector<CameraPass>& passes, GLuint target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        // The whole frame black (the bars), unless the first camera clears the whole of it anyway.
        const bool firstCovers =
            !passes.empty() && picture == glm::ivec4(0, 0, drawable.x, drawable.y) &&
            (passes[0].clear == CameraClear::SolidColor || passes[0].clear == CameraClear::Skybox) &&
            passes[0].pixelRect == glm::vec4(0, 0, picture.z, picture.w);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, drawable.x, drawable.y);
        glDepthMask(GL_TRUE);
        if (!firstCovers) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        int drawCalls = 0;
        // A pass may be copied from its kept picture only if every pass after it clears depth first.
        size_t lastUncleared = 0;
        for (size_t i = 0; i < passes.size(); ++i)
            if (passes[i].clear == CameraClear::Nothing) lastUncleared = i;
        for (size_t i = 0; i < passes.size(); ++i) {
            UploadInstances(passes[i], i);
            DrawPass(passes[i], i, 0, target, i >= lastUncleared, drawCalls);
        }
        for (size_t i = passes.size(); i < pictures.size(); ++i) DropPicture(i);
        glBindVertexArray(0);
        return drawCalls;
    }

    void UploadInstances(const CameraPass& pass, size_t passIndex) {
        if (passInstances.size() <= passIndex) passInstances.resize(passIndex + 1);
        PassInstances& p = passInstances[passIndex];
        if (!p.buffer) glGenBuffers(1, &p.buffer);
        instanceBuffer = p.buffer;
        if (pass.stamp && pass.stamp == p.stamp) return;
        instanceData.clear();
        for (const DrawBatch& b : pass.batches)
            if (InstancesUploaded(b) > 0)
                instanceData.insert(instanceData.end(), b.instances.begin(), b.instances.end());
        glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(DrawInstance)),
                     instanceData.empty() ? nullptr : instanceData.data(), GL_STREAM_DRAW);
        p.stamp = pass.stamp;
    }

    void BindInstanceAttributes(size_t firstInstance) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const auto base = static_cast<uintptr_t>(firstInstance * sizeof(DrawInstance));
        for (GLuint i = 0; i < 4; ++i) {
            FloatAttribute(kInstanceModel + i, 4, sizeof(DrawInstance), base + offsetof(DrawInstance, model) + i * 16);
            glVertexAttribDivisor(kInstanceModel + i, 1);
        }
        FloatAttribute(kInstanceColor, 4, sizeof(DrawInstance), base + offsetof(DrawInstance, color));
        glVertexAttribDivisor(kInstanceColor, 1);
        FloatAttribute(kInstanceUv, 4, sizeof(DrawInstance), base + offsetof(DrawInstance, uvRect));
        glVertexAttribDivisor(kInstanceUv, 1);
    }

    static void SetVertexLayout() {
        FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
        FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
        FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    }

    void Upload(GpuMesh& g, const Mesh& m) {
        g.version = m.version;
        g.valid = false;
        const size_t n = m.positions.size();
        const bool indicesOk = std::all_of(m.indices.begin(), m.indices.end(), [&](uint32_t i) { return i < n; });
        if (!indicesOk || m.indices.size() % 3 != 0) {
            ReportOnce("mesh " + m.name + " has indices outside its vertices; it is not drawn");
            return;
        }
        std::vector<Vertex> vertices(n);
        for (size_t i = 0; i < n; ++i) {
            vertices[i].position = m.positions[i];
            vertices[i].normal = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
            vertices[i].uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        }
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        SetVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(m.indices.size());
        g.valid = true;
    }

    const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        if (g.owner.expired() || g.owner.lock() != mesh) {  // a new mesh at a reused address
            g.owner = mesh;
            g.version = 0;
        }
        if (g.version != mesh->version) Upload(g, *mesh);
        return g.valid ? &g : nullptr;
    }

    GLuint TextureFor(const std::shared_ptr<Texture>& texture, GLuint fallback, bool* opaque = nullptr,
                      bool* mipmapped = nullptr) {
        if (opaque) *opaque = !texture;
        if (mipmapped) *mipmapped = false;
        if (!texture) return fallback;
        GpuTexture& g = textures[texture.get()];
        if (g.owner.expired() || g.owner.lock() != texture) {
            g.owner = texture;
            g.version = 0;
        }
        if (g.version != texture->version) {
            g.version = texture->version;
            g.valid = false;
            const Texture& t = *texture;
            std::string why;
            if (!assets::DecodePending(*texture, why)) {
                ReportOnce("texture " + t.name + " is " + why + "; it is drawn white");
            } else if (t.width <= 0 || t.height <= 0 || t.rgba.size() != static_cast<size_t>(t.width) * t.height * 4) {
                ReportOnce("texture " + t.name + " has no pixels of its size; it is drawn white");
            } else {
                // Pixels changed at the same size and sampling (a glyph page drawn into) go into the storage the
                // texture has: a new texture would be held beside the old one until the frames drawn from the
                // old one are done.
                if (g.id && g.size == glm::ivec2(t.width, t.height) && g.linear == t.linearFilter &&
                    g.repeat == t.repeat) {
                    glBindTexture(GL_TEXTURE_2D, g.id);
                    PutLevels(t.width, t.height, t.rgba.data(), t.linearFilter, false);
                } else {
                    if (g.id) glDeleteTextures(1, &g.id);
                    g.id = MakeTexture(t.width, t.height, t.rgba.data(), t.linearFilter, t.repeat);
                    g.size = {t.width, t.height};
                    g.linear = t.linearFilter;
                    g.repeat = t.repeat;
                }
                g.valid = true;
                g.opaque = true;
                g.mipmapped = t.linearFilter && !t.repeat && (t.width > 1 || t.height > 1);
                for (size_t i = 3; i < t.rgba.size() && g.opaque; i += 4) g.opaque = t.rgba[i] == 255;
                if (!t.keepPixels) std::vector<uint8_t>().swap(texture->rgba);
            }
        }
        if (opaque) *opaque = !g.valid || g.opaque;
        if (mipmapped) *mipmapped = g.valid && g.mipmapped;
        return g.valid ? g.id : fallback;
    }

    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                if (it->second.id) glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void ApplyState(const DrawBatch& b, bool coversWhatIsBehind) {
        if (b.blend == BlendMode::Opaque || coversWhatIsBehind) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (b.blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
        if (b.cullBack) {
            glEnable(GL_CULL_FACE);
            glFrontFace(b.mirrored ? GL_CW : GL_CCW);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }

    // What a run of batches has bound so far, so that neighbours sharing a program or sampler skip rebinding.
    struct Bound {
        const Program* program = nullptr;
        int lit = -1;
        bool topMip = false;
    };

    void DrawBatchAt(const DrawBatch& b, size_t first, const glm::mat4& viewProj, glm::vec2 viewport, Bound& bound,
                     int& drawCalls) {
        GLuint vao = quadVao;
        GLsizei count = 6;
        if (b.kind == DrawKind::Mesh) {
            const GpuMesh* g = MeshFor(b.mesh);
            if (!g) return;
            vao = g->vao;
            count = g->indexCount;
        }
        const Program* program = &ProgramFor(b);
        if (program != bound.program) {
            bound.program = program;
            bound.lit = -1;
            glUseProgram(program->id);
            glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, &viewProj[0][0]);
        }
        const int lit = b.program == ShaderProgram::Lit ? 1 : 0;
        if (program->lit >= 0 && lit != bound.lit) {
            glUniform1i(program->lit, lit);
            bound.lit = lit;
        }
        bool opaqueTexture = false, mipmapped = false;
        if (b.kind != DrawKind::Streak && (b.kind != DrawKind::Particle || b.texture)) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture, white, &opaqueTexture, &mipmapped));
        }
        const bool topMip = mipmapped && b.kind == DrawKind::Sprite &&
                            ShowsTopMipOnly(b, viewProj, viewport, {b.texture->width, b.texture->height});
        if (topMip != bound.topMip) {
            glBindSampler(0, topMip ? topMipSampler : 0);
            bound.topMip = topMip;
        }
        // An opaque picture blended at full alpha gives what it would unblended, and costs less (the
        // puzzle's blocks in the later queues are such). Particles fade, so they always blend.
        const bool covers = !DrawnApart(b) && b.blend == BlendMode::Alpha && opaqueTexture &&
                            std::all_of(b.instances.begin(), b.instances.end(),
                                        [](const DrawInstance& i) { return i.color.w >= 1.0f; });
        ApplyState(b, covers);
        if (b.kind == DrawKind::Particle) {
            DrawParticles(b, viewProj, viewport);
        } else if (b.kind == DrawKind::Streak) {
            DrawStreaks(b);
        } else {
            glBindVertexArray(vao);
            BindInstanceAttributes(first);
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.instances.size()));
        }
        ++drawCalls;
    }

    // A particle batch's quads as points: each instance's centre, and its height on screen in pixels (the quads
    // face the camera, so they are square on screen as a point is).
    void DrawParticles(const DrawBatch& b, const glm::mat4& viewProj, glm::vec2 viewport) {
        particleVertices.clear();
        particleVertices.reserve(b.instances.size());
        for (const DrawInstance& inst : b.instances) {
            const glm::vec4 centre = inst.model * glm::vec4(0.5f, 0.5f, 0.0f, 1.0f);
            const glm::vec4 clip = viewProj * centre, up = viewProj * inst.model[1];
            if (!(clip.w > 0)) continue;
            particleVertices.push_back(
                {glm::vec3(centre), glm::vec2(std::abs(up.y / clip.w) * 0.5f * viewport.y, 0.0f), inst.color});
        }
        DrawParticleVertices(GL_POINTS);
    }

    // A streak batch's segments as two triangles each, their left corners at -1 across and their right at 1; a
    // segment that ends in a point (a tapering trail's last, often its only one) as one triangle whose tip is at
    // 0 across of 0 width. A software rasteriser shades every 4 × 4 block a triangle touches, and both halves of a
    // long thin quad run its whole length.
    void DrawStreaks(const DrawBatch& b) {
        particleVertices.clear();
        particleVertices.reserve(b.instances.size() * 6);
        for (const DrawInstance& inst : b.instances) {
            const ParticleVertex headLeft{inst.model[0], {-1, 1}, inst.color},
                headRight{inst.model[1], {1, 1}, inst.color}, endRight{inst.model[2], {1, 1}, inst.uvRect},
                endLeft{inst.model[3], {-1, 1}, inst.uvRect};
            if (endRight.position == endLeft.position)
                particleVertices.insert(particleVertices.end(),
                                        {headLeft, headRight, ParticleVertex{endRight.position, {0, 0}, inst.uvRect}});
            else
                particleVertices.insert(particleVertices.end(),
                                        {headLeft, headRight, endRight, headLeft, endRight, endLeft});
        }
        DrawParticleVertices(GL_TRIANGLES);
    }

    void DrawParticleVertices(GLenum mode) {
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(ParticleVertex)),
                     particleVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(mode, 0, static_cast<GLsizei>(particleVertices.size()));
    }

    // Puts the pass's clear and backdrop into `target` at `r` from the pass's picture, drawing them into it
    // first unless it already holds them (its key unchanged): a same-size copy, which a software rasteriser
    // does as plain rows, where shading the renderer benchmark's background anew cost it a sixth of the frame.
    // The picture has no depth buffer, which the backdrop drawn first does not need, and on which a software
    // rasteriser draws a screen-aligned sprite far cheaper than on the window. `first` is the backdrop's first
    // instance.
    void PutBackdrop(const CameraPass& pass, KeptPicture& kept, size_t first, glm::ivec4 r, GLuint target, Bound& bound,
                     int& drawCalls) {
        PassKey key = KeyOfBackdrop(pass, {r.z, r.w});
        if (!kept.fbo || kept.whole || !(kept.key == key)) {
            MakePicture(kept, r, target);
            glBindFramebuffer(GL_FRAMEBUFFER, kept.fbo);
            glViewport(0, 0, r.z, r.w);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(pass.background.x, pass.background.y, pass.background.z, pass.background.w);
            glClear(GL_COLOR_BUFFER_BIT);
            DrawBatch b = pass.batches[static_cast<size_t>(pass.backdrop)];
            b.mirrored = !b.mirrored;  // upside down, as pictures are kept: its faces wind the other way
            glm::mat4 upsideDown(1.0f);
            upsideDown[1][1] = -1.0f;
            DrawBatchAt(b, first, upsideDown * pass.projection * pass.view, glm::vec2(r.z, r.w), bound, drawCalls);
            kept.whole = false;
            kept.key = std::move(key);
        }
        CopyPicture(kept, r, target);
    }

    // Keeps what `target` shows at `r`, the whole pass just drawn, once it has been drawn alike twice running.
    void KeepWholePass(KeptPicture& bd, PassKey key, glm::ivec4 r, GLuint target) {
        if (!(bd.passDrawn == key)) {
            bd.passDrawn = std::move(key);
            return;
        }
        KeepPicture(bd, r, target);
        bd.whole = true;
        bd.key = std::move(key);
    }

    // Copies what `target` shows at `r` into the pass's picture, upside down as pictures are kept. Read back
    // and uploaded rather than copied by the GPU: a software rasteriser would first compile a copy program
    // for the window's layout into the picture's, some 30 ms the first time, where this waits a few for the
    // frame so far and copies rows. Pictures are kept seldom, once a pass stands still. A band of rows at a
    // time: a whole frame's pixels at once would be a block of the window's size that the heap keeps
    // resident for the rest of the run once freed.
    void KeepPicture(KeptPicture& bd, glm::ivec4 r, GLuint target) {
        MakePicture(bd, r, target);
        constexpr int kBandRows = 32;
        const size_t row = static_cast<size_t>(r.z) * 4;
        std::vector<uint8_t> band(row * static_cast<size_t>(std::min(kBandRows, r.w)));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindTexture(GL_TEXTURE_2D, bd.color);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int y = 0; y < r.w; y += kBandRows) {
            const int rows = std::min(kBandRows, r.w - y);
            glReadPixels(r.x, r.y + y, r.z, rows, kKeptPixelLayout, GL_UNSIGNED_BYTE, band.data());
            for (size_t top = 0, bottom = static_cast<size_t>(rows) - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(band.begin() + static_cast<std::ptrdiff_t>(top * row),
                                 band.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                                 band.begin() + static_cast<std::ptrdiff_t>(bottom * row));
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, r.w - y - rows, r.z, rows, kKeptPixelLayout, GL_UNSIGNED_BYTE,
                            band.data());
        }
    }

    // Makes the pass's picture, or resizes it, to `r`'s size; leaves `target` bound.
    void MakePicture(KeptPicture& bd, glm::ivec4 r, GLuint target) {
        const bool fresh = !bd.fbo;
        if (fresh) {
            glGenFramebuffers(1, &bd.fbo);
            glGenTextures(1, &bd.color);
        }
        if (fresh || bd.size != glm::ivec2(r.z, r.w)) {
            // Blue first, as a window's pixels are: an unsized format given blue-first pixels lets the driver
            // store them so, and a software rasteriser then copies the picture back tile by tile as plain
            // rows instead of shading every pixel (a sized format is stored red first). Pictures are kept
            // only of passes that clear to an opaque colour, so every pixel's alpha is one anyway.
            glBindTexture(GL_TEXTURE_2D, bd.color);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, r.z, r.w, 0, kKeptPixelLayout, GL_UNSIGNED_BYTE, nullptr);
            glBindFramebuffer(GL_FRAMEBUFFER, bd.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bd.color, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            bd.size = {r.z, r.w};
        }
    }

    // Copies the pass's picture into `target` at `r`, turned upright, and leaves `target` bound. The scissor
    // would cut the copy in the destination's coordinates, so it is left off: the caller sets it again.
    static void CopyPicture(const KeptPicture& bd, glm::ivec4 r, GLuint target) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, bd.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, r.z, r.w, r.x, r.y + r.w, r.x + r.z, r.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }

    void SetPassViewport(glm::ivec4 r) const {
        glViewport(r.x, r.y, r.z, r.w);
        glScissor(r.x, r.y, r.z, r.w);
        // A clear of the whole frame can skip the scissor, and is then far cheaper for a software rasteriser.
        if (r == glm::ivec4(0, 0, drawable.x, drawable.y))
            glDisable(GL_SCISSOR_TEST);
        else
            glEnable(GL_SCISSOR_TEST);
    }

    // A pass that can keep neither its backdrop nor itself lets its picture go.
    void DropPicture(size_t passIndex) {
        if (passIndex >= pictures.size()) return;
        if (pictures[passIndex].fbo) {
            glDeleteFramebuffers(1, &pictures[passIndex].fbo);
            glDeleteTextures(1, &pictures[passIndex].color);
        }
        pictures[passIndex] = {};
    }

    // `keepable`: no later pass draws over this one's depth without clearing it, so that a pass copied from
    // its kept picture, which leaves depth as it was, hides nothing it should not.
    void DrawPass(const CameraPass& pass, size_t passIndex, size_t firstInstance, GLuint target, bool keepable,
                  int& drawCalls) {
        const glm::ivec4 r(picture.x + static_cast<int>(std::lround(pass.pixelRect.x)),
                           picture.y + static_cast<int>(std::lround(pass.pixelRect.y)),
                           static_cast<int>(std::lround(pass.pixelRect.z)),
                           static_cast<int>(std::lround(pass.pixelRect.w)));
        if (r.z <= 0 || r.w <= 0) return;
        if (pictures.size() <= passIndex) pictures.resize(passIndex + 1);
        const bool still = keepable && DrawsOnItsOwn(pass);
        PassKey passKey;
        if (still) {
            passKey = KeyOfPass(pass, {r.z, r.w});
            KeptPicture& bd = pictures[passIndex];
            if (bd.fbo && bd.whole && bd.key == passKey) {
                CopyPicture(bd, r, target);
                return;
            }
        } else if (pass.backdrop < 0) {
            DropPicture(passIndex);
        }
        const glm::mat4 viewProj = pass.projection * pass.view;
        const glm::vec2 viewport(r.z, r.w);
        Bound bound;
        if (pass.backdrop >= 0) {
            size_t first = firstInstance;
            for (int i = 0; i < pass.backdrop; ++i) first += InstancesUploaded(pass.batches[static_cast<size_t>(i)]);
            PutBackdrop(pass, pictures[passIndex], first, r, target, bound, drawCalls);
        }
        SetPassViewport(r);
        GLbitfield clear = 0;
        if (pass.backdrop >= 0) {
            clear = GL_DEPTH_BUFFER_BIT;
        } else if (pass.clear == CameraClear::SolidColor || pass.clear == CameraClear::Skybox) {
            glClearColor(pass.background.x, pass.background.y, pass.background.z, pass.background.w);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (pass.clear == CameraClear::Depth) {
            clear = GL_DEPTH_BUFFER_BIT;
        }
        if (clear) {
            glDepthMask(GL_TRUE);
            glClear(clear);
        }
        size_t offset = firstInstance;
        for (size_t i = 0; i < pass.batches.size(); ++i) {
            const DrawBatch& b = pass.batches[i];
            const size_t first = offset;
            offset += InstancesUploaded(b);
            if (b.instances.empty() || static_cast<int>(i) == pass.backdrop) continue;
            DrawBatchAt(b, first, viewProj, viewport, bound, drawCalls);
        }
        if (bound.topMip) glBindSampler(0, 0);
        if (still) KeepWholePass(pictures[passIndex], std::move(passKey), r, target);
    }

    void DrawOverlays(const std::vector<DrawList>& lists, int& drawCalls, int& quads) {
        if (lists.empty()) return;
        glViewport(picture.x, picture.y, picture.z, picture.w);
        glEnable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The scene program, unlit, each quad's corners given in the picture's pixels: what the instance
        // attributes would add is held at the identity by their current values.
        const Program& program = SceneProgram();
        glUseProgram(program.id);
        glm::mat4 toScreen(1.0f);
        toScreen[0][0] = 2.0f / static_cast<float>(picture.z);
        toScreen[1][1] = 2.0f / static_cast<float>(picture.w);
        toScreen[3] = glm::vec4(-1, -1, 0, 1);
        glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, &toScreen[0][0]);
        glUniform1i(program.lit, 0);
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttrib4f(kInstanceModel + i, i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f,
                             i == 3 ? 1.0f : 0.0f);
        glVertexAttrib4f(kInstanceUv, 0, 0, 1, 1);
        glBindVertexArray(overlayVao);
        glActiveTexture(GL_TEXTURE0);

        // One vertex array for every quad of the frame, drawn in runs of the same texture and clip.
        overlayVertices.clear();
        for (const DrawList& list : lists)
            for (const DrawQuad& q : list.quads) {
                const glm::vec2 uv[4] = {
                    {q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
                for (int i : {0, 1, 2, 0, 2, 3}) overlayVertices.push_back({q.corners[i], uv[i], q.color});
            }
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVertices.size() * sizeof(OverlayVertex)),
                     overlayVertices.data(), GL_STREAM_DRAW);

        size_t index = 0, runStart = 0;
        const DrawQuad* runQuad = nullptr;
        auto flush = [&](size_t end) {
            if (!runQuad || end == runStart) return;
            glm::ivec4 clip = picture;
            if (runQuad->clip.z > 0) {
                const glm::ivec4 c(picture.x + static_cast<int>(std::floor(runQuad->clip.x)),
                                   picture.y + static_cast<int>(std::floor(runQuad->clip.y)),
                                   static_cast<int>(std::ceil(runQuad->clip.z)),
                                   static_cast<int>(std::ceil(runQuad->clip.w)));
                clip = Intersect(picture, c);
            }
            if (clip.z > 0 && clip.w > 0) {
                glScissor(clip.x, clip.y, clip.z, clip.w);
                glBindTexture(GL_TEXTURE_2D, TextureFor(runQuad->texture, white));
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart * 6),
                             static_cast<GLsizei>((end - runStart) * 6));
                ++drawCalls;
            }
        };
        for (const DrawList& list : lists)
            for (const DrawQuad& q : list.quads) {
                if (!runQuad || q.texture != runQuad->texture || q.clip != runQuad->clip) {
                    flush(index);
                    runStart = index;
                    runQuad = &q;
                }
                ++index;
            }
        flush(index);
        quads = static_cast<int>(index);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
};

// A vertex array and its vertex buffer, both made and left bound for the attributes that follow.
static void MakeBoundArray(GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    // The unit quad [0, 1]² facing -z, for sprites and particles.
    const Vertex quad[4] = {{{0, 0, 0}, {0, 0, -1}, {0, 0}},
                            {{1, 0, 0}, {0, 0, -1}, {1, 0}},
                            {{1, 1, 0}, {0, 0, -1}, {1, 1}},
                            {{0, 1, 0}, {0, 0, -1}, {0, 1}}};
    const uint32_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
    MakeBoundArray(m.quadVao, m.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    Impl::SetVertexLayout();
    glGenBuffers(1, &m.quadIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quadIndices, quadIndices, GL_STATIC_DRAW);

    MakeBoundArray(m.overlayVao, m.overlayVbo);
    FloatAttribute(0, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, position));
    // The scene program's position, texture coordinate and colour, the colour given per vertex.
    FloatAttribute(2, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, uv));
    FloatAttribute(kInstanceColor, 4, sizeof(OverlayVertex), offsetof(OverlayVertex, color));
    MakeBoundArray(m.particleVao, m.particleVbo);
    FloatAttribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, position));
    FloatAttribute(1, 2, sizeof(ParticleVertex), offsetof(ParticleVertex, shape));
    FloatAttribute(2, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));
    glBindVertexArray(0);
#ifndef HEXLAY_WEB
    glEnable(GL_PROGRAM_POINT_SIZE);  // sizes from the point program (always so in GLES)
#endif

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    m.white = MakeTexture(1, 1, whitePixel, false, false);

    glGenSamplers(1, &m.topMipSampler);
    glSamplerParameteri(m.topMipSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m.topMipSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m.topMipSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m.topMipSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlRenderer::~GlRenderer() {
    Impl& m = *impl_;
    for (auto& [mesh, g] : m.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [tex, g] : m.textures)
        if (g.id) glDeleteTextures(1, &g.id);
    glDeleteTextures(1, &m.white);
    const GLuint buffers[] = {m.quadVbo, m.quadIbo, m.overlayVbo, m.particleVbo};
    glDeleteBuffers(4, buffers);
    for (const Impl::PassInstances& p : m.passInstances)
        if (p.buffer) glDeleteBuffers(1, &p.buffer);
    const GLuint arrays[] = {m.quadVao, m.overlayVao, m.particleVao};
    glDeleteVertexArrays(3, arrays);
    if (m.captureFbo) {
        glDeleteFramebuffers(1, &m.captureFbo);
        const GLuint rbs[] = {m.captureColor, m.captureDepth};
        glDeleteRenderbuffers(2, rbs);
    }
    glDeleteSamplers(1, &m.topMipSampler);
    for (const Impl::KeptPicture& bd : m.pictures) {
        glDeleteFramebuffers(1, &bd.fbo);
        glDeleteTextures(1, &bd.color);
    }
    for (const Program* program : {&m.scene, &m.points, &m.dots, &m.streaks})
        if (program->id) glDeleteProgram(program->id);
}

void GlRenderer::SetLayout(glm::ivec2 drawable, glm::ivec4 picture) {
    impl_->drawable = glm::max(drawable, glm::ivec2(1));
    impl_->picture = picture;
}

void GlRenderer::SubmitOverlay(const DrawList& list) { impl_->overlays.push_back(list); }

void GlRenderer::RenderScene() {
    Impl& m = *impl_;
    UpdateFramePlan(m.plan);
    stats_.drawCalls = m.DrawScene(m.plan, 0);
    stats_.cameras = static_cast<int>(m.plan.size());
    stats_.instances = 0;
    for (const CameraPass& pass : m.plan)
        for (const DrawBatch& b : pass.batches) stats_.instances += static_cast<int>(InstancesUploaded(b));
    m.sceneDrawn = true;
}

void GlRenderer::FinishFrame() {
    Impl& m = *impl_;
    if (!m.sceneDrawn) RenderScene();  // overlays need the frame cleared first
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int drawCalls = 0, quads = 0;
    m.DrawOverlays(m.overlays, drawCalls, quads);
    stats_.drawCalls += drawCalls;
    stats_.overlayQuads = quads;
    m.lastOverlays = std::move(m.overlays);
    m.overlays.clear();
    m.lastDrawable = m.drawable;
    m.lastPicture = m.picture;
    m.hasFrame = true;
    ++stats_.frames;
    m.sceneDrawn = false;
    if (stats_.frames % 120 == 0) m.Sweep();
}

Image GlRenderer::ReadFrame() const {
    Impl& m = *impl_;
    Image img;
    if (!m.hasFrame) return img;
    // Drawn again from what the last frame drew, offscreen and at that frame's size: the same pixels.
    const glm::ivec2 drawable = m.drawable;
    const glm::ivec4 picture = m.picture;
    m.drawable = m.lastDrawable;
    m.picture = m.lastPicture;
    m.EnsureCaptureTarget(m.lastDrawable);
    int drawCalls = 0, quads = 0;
    m.DrawScene(m.plan, m.captureFbo);
    m.DrawOverlays(m.lastOverlays, drawCalls, quads);
    img.width = m.lastDrawable.x;
    img.height = m.lastDrawable.y;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.captureFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.drawable = drawable;
    m.picture = picture;
    return img;
}

}  // namespace hx
