// Navigation on Recast and DetourCrowd: a navigation mesh built from the solid, unmoving box colliders of the
// scene (NavMeshSurface builds it when its scene starts), and agents that walk it with a speed, an
// acceleration, a destination, stop and resume. Agents advance once a frame after the game's update; an
// agent that is walking places its object, a stopped one leaves its object to others (tweens, sinking).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace hx {

class Engine;
class Scene;
class Navigation;

class NavMeshAgent final : public ComponentOf<NavMeshAgent> {
public:
    HX_COMPONENT_TYPE;
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;
    void Fields(FieldVisitor& v) override;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;  // the object stands this high above the mesh

    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    void SetSpeed(float value);
    void SetAcceleration(float value);
    glm::vec3 velocity() const;
    bool onNavMesh() const { return index_ >= 0; }
    // Where it stands, then the next corners of its path towards its destination; empty off the mesh.
    std::vector<glm::vec3> PathCorners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    Navigation* nav_ = nullptr;
    int index_ = -1;  // crowd slot, -1 while not on a mesh
    bool stopped_ = false;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.0f};
    glm::vec3 written_{0.0f};  // where the agent last placed its object
};

// Builds the mesh when its scene starts. `cellSize` is the horizontal resolution in world units,
// `cellHeight` the vertical one; the agent sizes are what the mesh leaves room for.
class NavMeshSurface final : public ComponentOf<NavMeshSurface> {
public:
    HX_COMPONENT_TYPE;
    void Fields(FieldVisitor& v) override;
    float cellSize = 0.3f;
    float cellHeight = 0.05f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;

protected:
    void Start() override;
};

struct NavBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.05f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    std::string surface;  // who asked (a surface's path), named in the error line
};

// What a mesh may ask for. Outside these a build is refused before anything is allocated: a cell size
// of 0 would divide by zero, a tiny one asks for gigabytes. At the grid bound a build takes some 55 MB and
// 0.4 s (bench_navigation); a refused one takes nothing.
struct NavLimits {
    static constexpr float kMinCellSize = 0.05f, kMaxCellSize = 10.0f;
    static constexpr float kMinCellHeight = 0.01f, kMaxCellHeight = 2.0f;
    static constexpr float kMaxAgentRadius = 2.0f;  // the crowd's own bound
    static constexpr float kMinAgentHeight = 0.1f, kMaxAgentHeight = 20.0f;
    static constexpr int kMaxAgentHeightCells = 255;  // a compact span's height is 8 bits
    static constexpr double kMaxGridCells = 1 << 20;  // columns of the heightfield, width × depth
};

// Why these settings cannot build a mesh ("cellSize 0 is outside 0.05 to 10"), or empty when they can.
std::string CheckNavSettings(const NavBuildSettings& settings);

class Navigation {
public:
    explicit Navigation(Engine& engine);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static Navigation* current();  // the current engine's (installed if missing); null without an engine

    // Rebuilds the mesh from the solid box colliders of the scene. False (with one error line naming the
    // surface) when the settings are refused, the grid would be too large, or nothing walkable comes of them;
    // the scene then has no mesh and its agents stand.
    bool Build(const Scene& scene, const NavBuildSettings& settings = {});
    bool hasMesh() const;
    // The nearest point of the mesh within `reach` (horizontally) of `point`.
    bool SamplePosition(const glm::vec3& point, float reach, glm::vec3& onMesh) const;
    // Advances every agent by dt seconds.
    void Update(float dt);
    size_t agentCount() const { return agents_.size(); }
    // Every edge of the mesh's polygons, as line segments.
    void ForEachMeshEdge(const std::function<void(const glm::vec3&, const glm::vec3&)>& line) const;

    struct Impl;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* a);
    void Unregister(NavMeshAgent* a);
    void Place(NavMeshAgent* a, const glm::vec3& at);
    void Unplace(NavMeshAgent* a);
    void SendTarget(NavMeshAgent* a);
    void SendParams(NavMeshAgent* a);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    int hook_ = 0;
};

void InstallNavigation(Engine& engine);

}  // namespace hx
