// Render resources as plain data: textures, meshes, materials and sprites. The GPU backend uploads them
// lazily and re-uploads when `version` changes; headless runs never touch a GPU.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hx {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows bottom-up (OpenGL order)
    bool linearFilter = true;
    bool repeat = false;
    uint64_t version = 1;  // bump after changing the pixels
    uint32_t gpu = 0;      // backend's handle; 0 until uploaded
    // A GPU backend lets go of the pixels once uploaded (the driver holds its own copy), unless they are
    // drawn into later (glyph atlases). Headless runs keep them.
    bool keepPixels = false;
    // The file, while the pixels wait to be decoded at their first draw (`assets::DecodePending`): a
    // material's texture, which a template's instance often replaces before it is ever drawn.
    std::vector<uint8_t> encoded;
};

struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // triangles
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    uint64_t version = 1;
    uint32_t gpu = 0;
    void RecalculateBounds();
};

// Queues below 2500 draw opaque (front to back); 2500 and above blended, back to front, queue value first.
struct Material {
    static constexpr int kTransparentQueue = 2500;
    std::string name;
    std::string shader = "unlit";  // "unlit", "lit", "unlit_transparent"
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> mainTexture;
    int renderQueue = 2000;
    bool transparent() const { return renderQueue >= kTransparentQueue || shader == "unlit_transparent"; }
};

// A rectangle of a texture shown as a 2D picture. rect is in texture pixels (origin bottom-left);
// pivot is normalised within rect; border (left, bottom, right, top) in pixels for nine-slicing.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0.0f};  // x, y, width, height
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    glm::vec4 border{0.0f};

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture);  // the whole texture, centred pivot
};

}  // namespace hx
