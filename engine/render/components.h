// The rendering components: Camera, MeshFilter, MeshRenderer, SpriteRenderer and ParticleSystem.
// Their state is plain data that the renderer reads each frame; headless they hold state only.
// Layers: an object is drawn by a camera when bit `layer` of the camera's cullingMask is set.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/resources.h"

namespace hx {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public ComponentOf<Camera> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 rect{0, 0, 1, 1};     // viewport, normalised (x, y, width, height) from the bottom-left
    float depth = 0;                // cameras draw in ascending depth
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    int cullingMask = -1;

    // Screen: pixels of the engine's screen, origin bottom-left, y up; z is the distance along forward.
    glm::vec4 pixelRect() const;
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;  // left-handed view: +z forward
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    bool Draws(int layer) const { return (cullingMask >> layer) & 1; }

    // The first enabled camera tagged "MainCamera" of the loaded scene.
    static Camera* main();
    // The scene's enabled cameras in ascending depth (the order they draw in), enabling order on a tie.
    static std::vector<Camera*> ByDepth(const Scene& scene);

    Camera() = default;
    Camera(const Camera& other);
};

class MeshFilter final : public ComponentOf<MeshFilter> {
public:
    HX_COMPONENT_TYPE;
    void Fields(FieldVisitor& v) override;
    void Awake() override;               // resolves meshPath through the assets
    std::shared_ptr<Mesh> mesh;
    std::string meshPath;

    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);  // a copy resolves its path at once, awake or not
};

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;
    void Awake() override;               // resolves materialPath through the assets (so does a copy)
    // Shared with every copy of the object; changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own material: copied from the shared one on first use.
    std::shared_ptr<Material> material();
    std::string materialPath;
    bool castShadows = false;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

private:
    bool ownsMaterial_ = false;
};

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;
    void Awake() override;               // resolves spritePath (a texture, shown whole); so does a copy
    std::shared_ptr<Sprite> sprite;
    std::string spritePath;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
    int renderQueue = 3000;              // sprites draw with the transparent queue

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);
};

// A small CPU particle system: bursts and a continuous rate, lifetime, speed, size and colour over life,
// gravity, world or local simulation. Advanced by the engine every frame (scaled time).
class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;
    void Play();
    void Stop(bool clear = false);       // stop emitting; clear also removes live particles
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles.empty(); }
    void Simulate(float dt);

    // Settings.
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.0f;
    float rateOverTime = 0.0f;
    int burstCount = 10;                 // emitted at play
    float startLifetime = 0.5f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    glm::vec4 startColor{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 endColor{1.0f, 0.2f, 0.0f, 0.0f};
    float gravity = 0.0f;
    float spreadAngle = 30.0f;           // cone half-angle around forward, degrees
    bool worldSpace = true;
    int sortingOrder = 0;
    int renderQueue = 3000;
    bool additive = false;               // else alpha-blended
    std::string texturePath;             // none: a soft round dot
    std::shared_ptr<Texture> texture;

    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    std::vector<Particle> particles;
    // Colour and size of a particle at its current age.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0, emitAccumulator_ = 0;
    uint32_t seed_ = 12345;
};

}  // namespace hx
