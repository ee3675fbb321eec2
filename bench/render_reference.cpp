// The yardstick for bench_render_window: a bare SDL2 + OpenGL 3.3 program that draws 300 lit, instanced
// cubes at 450 × 800 in one call, with nothing of the engine. Run both the same way, one after the other, so
// that a busy machine weighs on both alike.
//   bench_render_reference [--uncapped] [--seconds S] [--clear-only] [--frames N] [--textured] [--blocks N]
// --clear-only clears the window and presents, drawing nothing: what any program showing a window at 60 fps
// pays. --frames N exits after N presented frames (N = 1: the whole process up to its first frame).
// --textured: the cubes sample a mipmapped 256² texture (bilinear within the nearest level), as the game's
// blocks do. --blocks N draws N cubes instead of 300: rows of 20 on a 20 × 15 floor, further floors stacked on
// it, as bench_render_window lays its blocks.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iOffset;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() { gl_Position = uViewProj * vec4(aPos * 0.9 + iOffset, 1.0); vNormal = aNormal; }
)";
// Textured: lit per vertex, as the game's blocks are (their faces are flat), and the texture sampled per pixel.
const char* kTexturedVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iOffset;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
out float vLight;
out vec2 vUv;
void main() {
    gl_Position = uViewProj * vec4(aPos * 0.9 + iOffset, 1.0);
    vLight = 0.5 + 0.5 * max(dot(aNormal, normalize(vec3(-0.3, 1, -0.5))), 0.0);
    vUv = aUv;
}
)";
const char* kFs = R"(#version 330 core
in vec3 vNormal;
out vec4 color;
void main() { color = vec4(vec3(0.8, 0.5, 0.3) * (0.5 + 0.5 * max(dot(vNormal, normalize(vec3(-0.3, 1, -0.5))), 0.0)), 1); }
)";
const char* kTexturedFs = R"(#version 330 core
in float vLight;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 color;
void main() { color = texture(uTexture, vUv) * vec4(vec3(vLight), 1); }
)";

GLuint Shader(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// A 256² picture with detail at every scale (rings and a checker), uploaded with all its mip levels, each
// the 2 × 2 mean of the one above, and sampled bilinearly within the nearest level.
GLuint MakeTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> level(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            unsigned char* p = &level[(y * kSize + x) * 4];
            const int ring = ((x - 128) * (x - 128) + (y - 128) * (y - 128)) / 300;
            p[0] = static_cast<unsigned char>(160 + 80 * (ring % 2));
            p[1] = static_cast<unsigned char>(90 + 60 * (((x / 16) + (y / 16)) % 2));
            p[2] = static_cast<unsigned char>(40 + x / 4);
            p[3] = 255;
        }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = kSize, levels = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, w, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    while (w > 1) {
        const int n = w / 2;
        std::vector<unsigned char> next(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                for (int c = 0; c < 4; ++c)
                    next[(y * n + x) * 4 + c] = static_cast<unsigned char>(
                        (level[((2 * y) * w + 2 * x) * 4 + c] + level[((2 * y) * w + 2 * x + 1) * 4 + c] +
                         level[((2 * y + 1) * w + 2 * x) * 4 + c] + level[((2 * y + 1) * w + 2 * x + 1) * 4 + c] + 2) /
                        4);
        level.swap(next);
        w = n;
        glTexImage2D(GL_TEXTURE_2D, ++levels, GL_RGBA8, w, w, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

// User plus system time in seconds for the whole process, its threads included, so the share
// worked out from it can exceed 100 %.
double Cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    bool uncapped = false, clearOnly = false, textured = false;
    double seconds = 5;
    int maxFrames = -1, blocks = 300;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--uncapped"))
            uncapped = true;
        else if (!std::strcmp(argv[i], "--clear-only"))
            clearOnly = true;
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            maxFrames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--textured"))
            textured = true;
        else if (!std::strcmp(argv[i], "--blocks") && i + 1 < argc)
            blocks = std::max(1, std::atoi(argv[++i]));
    }
    const auto start = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800, SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(uncapped ? 0 : 1);

    // A cube: 6 faces of 4 corners with their normals and texture coordinates.
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const int a = f / 2, b = (a + 1) % 3, c = (a + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            float p[3];
            p[a] = n[f][a] * 0.5f;
            p[b] = (k == 1 || k == 2) ? 0.5f : -0.5f;
            p[c] = k >= 2 ? 0.5f : -0.5f;
            vertices.insert(vertices.end(), {p[0], p[1], p[2], n[f][0], n[f][1], n[f][2],
                                             (k == 1 || k == 2) ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f});
        }
        const unsigned base = f * 4;
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::vector<float> offsets;
    // Front to back, as a renderer sorts opaque blocks: nearer along the view (1, -1, 1) first, so that the
    // depth test turns away what the upper floors hide.
    std::vector<int> order(blocks);
    for (int i = 0; i < blocks; ++i) order[i] = i;
    auto depth = [](int i) { return (i % 20 - 10) - i / 300 + (i % 300 / 20 - 7); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth(a) < depth(b); });
    for (int i : order) offsets.insert(offsets.end(), {float(i % 20 - 10), float(i / 300), float(i % 300 / 20 - 7)});

    GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, textured ? kTexturedVs : kVs));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, textured ? kTexturedFs : kFs));
    glLinkProgram(program);
    GLuint vao, vbo, ibo, inst;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * 4, vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glGenBuffers(1, &inst);
    glBindBuffer(GL_ARRAY_BUFFER, inst);
    glBufferData(GL_ARRAY_BUFFER, offsets.size() * 4, offsets.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glVertexAttribDivisor(2, 1);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 4, indices.data(), GL_STATIC_DRAW);
    glUseProgram(program);
    if (textured) {
        MakeTexture();
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    }
    // An orthographic isometric view looking along (1, -1, 1), as the puzzle's camera does.
    const float s = 14, aspect = 450.0f / 800.0f;
    const float r[3] = {0.7071f, 0, -0.7071f}, u[3] = {0.4082f, 0.8165f, 0.4082f}, f[3] = {0.5774f, -0.5774f, 0.5774f};
    const float m[16] = {r[0] / (s * aspect),
                         u[0] / s,
                         f[0] / 50,
                         0,
                         r[1] / (s * aspect),
                         u[1] / s,
                         f[1] / 50,
                         0,
                         r[2] / (s * aspect),
                         u[2] / s,
                         f[2] / 50,
                         0,
                         0,
                         0,
                         0,
                         1};
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, m);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    double firstFrame = -1, cpu0 = 0;
    int frames = 0;
    std::chrono::steady_clock::time_point t0;
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!clearOnly) glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, blocks);
        SDL_GL_SwapWindow(window);
        if (frame + 1 == maxFrames) break;
        if (!uncapped) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        const auto now = std::chrono::steady_clock::now();
        if (frame == 0) firstFrame = std::chrono::duration<double>(now - start).count();
        if (frame == 30) {
            t0 = now;
            cpu0 = Cpu();
        }
        if (frame > 30) {
            ++frames;
            const double wall = std::chrono::duration<double>(now - t0).count();
            if (wall >= seconds) {
                rusage ru{};
                getrusage(RUSAGE_SELF, &ru);
                std::printf("mode            %s%s%s\n", uncapped ? "uncapped" : "capped at 60",
                            clearOnly ? ", clear only" : (", " + std::to_string(blocks) + " cubes").c_str(),
                            textured ? ", textured" : "");
                std::printf("frames/s        %.1f\n", frames / wall);
                std::printf("cpu             %.0f %% of one core\n", 100.0 * (Cpu() - cpu0) / wall);
                std::printf("first frame     %.3f s after main (add the loader's start-up)\n", firstFrame);
                std::printf("peak rss        %.1f MB\n", ru.ru_maxrss / 1024.0);
                break;
            }
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
