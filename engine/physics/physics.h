// Physics on Bullet: box, sphere and capsule colliders, trigger volumes whose enter and exit reach the
// components of both objects (TriggerListener), rigid bodies under gravity, and a character controller that
// slides along walls. The world is an engine service stepped in the fixed step; Bullet stays inside
// engine/physics.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace hx {

class Engine;
class Collider;
class PhysicsWorld;

// Components that want trigger contacts derive from this as well; every such component on either object
// of a pair hears about it, with the other object's collider.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;
    void Fields(FieldVisitor& v) override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset of the shape

    // Rebuild the shape after a size or trigger change.
    void Refresh();
    void SetTrigger(bool trigger) {
        isTrigger = trigger;
        Refresh();
    }
    btCollisionObject* body() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    void Attach();
    void Detach();
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // a btRigidBody when the object has a Rigidbody
    uint64_t syncedVersion_ = ~uint64_t(0);
    glm::vec3 builtScale_{1.0f};  // the shape's size follows the transform's scale
};

class BoxCollider final : public Collider {
public:
    HX_COMPONENT_TYPE;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
    void Fields(FieldVisitor& v) override;
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

class SphereCollider final : public Collider {
public:
    HX_COMPONENT_TYPE;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }
    void Fields(FieldVisitor& v) override;
    float radius = 0.5f;
    void SetRadius(float r) {
        radius = r;
        Refresh();
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

// Upright capsule: `height` is the whole length, caps included.
class CapsuleCollider : public Collider {
public:
    HX_COMPONENT_TYPE;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider>(*this); }
    void Fields(FieldVisitor& v) override;
    float radius = 0.5f;
    float height = 2.0f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

// Moves by sweeping its capsule: stops at solid colliders and slides along them. SimpleMove adds gravity.
class CharacterController final : public CapsuleCollider {
public:
    HX_COMPONENT_TYPE;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CharacterController>(*this); }
    void Fields(FieldVisitor& v) override;

    float skinWidth = 0.02f;
    // Horizontal velocity in units per second for this frame; gravity accumulates while airborne.
    bool SimpleMove(const glm::vec3& velocity);
    // Moves by `motion` as far as solid colliders allow, sliding along them; true when it ends on ground.
    bool Move(const glm::vec3& motion);
    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }

private:
    glm::vec3 Sweep(const glm::vec3& from, glm::vec3 motion, bool& hitGround) const;
    bool grounded_ = false;
    float fallSpeed_ = 0;
    glm::vec3 velocity_{0.0f};
};

// A dynamic body under gravity for the collider on the same object; the object follows the body.
class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    HX_COMPONENT_TYPE;
    void Fields(FieldVisitor& v) override;
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f}, normal{0.0f};
    float distance = 0;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();  // the current engine's (installed if missing); null without an engine

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // One fixed step: colliders follow their transforms, bodies move, the objects follow the bodies, and
    // trigger contacts begun or ended are reported. A collider that a handler switches off or destroys hears,
    // and is told to, nobody more in that step.
    void Step(float dt);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit) const;
    // The solids a sphere meets moving from `origin` along `direction` for `maxDistance`, each once, nearest
    // first; `distance` is how far the sphere's centre goes before it touches. Only colliders that `accept`
    // lets count (all when empty); one the sphere overlaps at the start may be missed.
    std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          float maxDistance,
                                          const std::function<bool(const Collider&)>& accept = {}) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, const std::function<bool(const Collider&)>& accept = {}) const;
    size_t colliderCount() const { return colliders_.size(); }
    // The wireframe of every collider in the world, as line segments, each told whether it is a trigger's.
    void ForEachOutline(const std::function<void(const glm::vec3&, const glm::vec3&, bool trigger)>& line);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Collider;
    void Add(Collider* c);
    void Remove(Collider* c);
    void SyncFromTransforms();
    void ReportTriggers();
    bool BodiesMoving() const;

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    int hook_ = 0;
    int wake_ = 0;
};

void InstallPhysics(Engine& engine);

}  // namespace hx
