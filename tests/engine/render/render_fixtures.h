// Small scenes for the render tests: a unit cube, plain textures and a headless engine with a camera.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/resources.h"

namespace hx::test {

// A unit cube centred on the origin, faces wound counter-clockwise seen from outside.
inline std::shared_ptr<Mesh> MakeCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "cube";
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, chosen so that (u × v) points inward, which faces outward in a
        // left-handed world.
        const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(a, n), v = glm::cross(u, n) * -1.0f;
        const glm::vec3 c = n * 0.5f;
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const glm::vec3 corners[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                                      c - u * 0.5f + v * 0.5f};
        for (int i = 0; i < 4; ++i) {
            mesh->positions.push_back(corners[i]);
            mesh->normals.push_back(n);
            mesh->uvs.push_back({i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f});
        }
        // Wind so that the right-handed cross product points inward.
        const glm::vec3 e = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (glm::dot(e, n) > 0)
            mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        else
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

inline std::shared_ptr<Texture> MakeTexture(int w, int h, glm::u8vec4 color) {
    auto t = std::make_shared<Texture>();
    t->name = "plain";
    t->width = w;
    t->height = h;
    t->linearFilter = false;
    for (int i = 0; i < w * h; ++i) t->rgba.insert(t->rgba.end(), {color.x, color.y, color.z, color.w});
    return t;
}

inline std::shared_ptr<Material> MakeMaterial(const char* shader, glm::vec4 color, int queue = 2000) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->color = color;
    m->renderQueue = queue;
    return m;
}

inline Camera* AddCamera(Scene& scene, const char* name, glm::vec3 position, glm::vec3 euler, bool ortho = true) {
    GameObject* go = scene.CreateObject(name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
}

inline GameObject* AddBlock(Scene& scene, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                            glm::vec3 position, const char* name = "Block") {
    GameObject* go = scene.CreateObject(name);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

}  // namespace hx::test
