// Navigation on Recast and DetourCrowd: a navigation mesh built from the solid, unmoving box colliders of the
// scene (NavMeshSurface builds it when its scene starts), and agents that walk it with a speed, an
// acceleration, a destination, stop and resume. Agents advance once a frame after the game's update; an
// agent that is walking places its object, a stopped one leaves its object to others (tweens, sinking).
#pragma once
#include <functional>
#include <memory>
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

// Builds the mesh when its scene starts. `cellSize` is the horizontal resolution in world units.
class NavMeshSurface final : public ComponentOf<NavMeshSurface> {
public:
    HX_COMPONENT_TYPE;
    void Fields(FieldVisitor& v) override;
    float cellSize = 0.3f;
    float agentRadius = 0.5f;

protected:
    void Start() override;
};

struct NavBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.05f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
};

class Navigation {
public:
    explicit Navigation(Engine& engine);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static Navigation* current();  // the current engine's (installed if missing); null without an engine

    // Rebuilds the mesh from the solid box colliders of the scene. False (with one error line) when nothing
    // walkable comes of them.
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
