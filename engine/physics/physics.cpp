#include "engine/physics/physics.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wake_sources.h"

namespace hx {

HX_REGISTER_COMPONENT(BoxCollider);
HX_REGISTER_COMPONENT(SphereCollider);
HX_REGISTER_COMPONENT(CapsuleCollider);
HX_REGISTER_COMPONENT(CharacterController);
HX_REGISTER_COMPONENT(Rigidbody);

namespace {

// Broadphase groups: bodies (solids with a rigid body) meet every solid and trigger; solids without one (walls,
// agents, a character's capsule) meet bodies and triggers but not each other, which nothing would come of, so
// that a crowd standing close adds no pair per neighbour; triggers meet solids only. Sweeps and rays are
// probes, which every solid meets.
constexpr int kBodyGroup = 1;
constexpr int kTriggerGroup = 2;
constexpr int kStillGroup = 4;
constexpr int kProbeGroup = 8;
constexpr int kSolidGroups = kBodyGroup | kStillGroup;

btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 Glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion Bt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// glm's constructor takes w first while Bullet's takes it last, so the two conversions must keep
// their different argument orders.
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

Collider* ColliderOf(const btCollisionObject* o) { return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr; }

// A mirrored object has negative scale; the absolute value keeps shape extents positive.
glm::vec3 AbsScale(const Transform* t) { return glm::abs(t->lossyScale()); }

// The shape's centre in the world for a transform.
btTransform PlacementOf(const Transform* t, const glm::vec3& center) {
    // The body's origin is the shape's centre, not the object's origin. Step undoes this offset
    // when it writes a body's pose back.
    const glm::quat rot = t->rotation();
    const glm::vec3 pos = t->TransformPoint(center);
    return btTransform(Bt(rot), Bt(pos));
}

struct ContactProbe final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points that are close but still apart; only a distance of zero or
        // less counts as touching.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

// Whether two colliders touch, as Bullet's narrow phase finds it: their shapes' cores no farther apart than
// their margins. Convex shapes (all of ours) need only the distance of their cores, where a contact test
// would make an algorithm and a manifold and, for shapes sunk into each other, work out how deep.
bool Touching(btCollisionWorld& world, btCollisionObject* a, btCollisionObject* b) {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        const auto* ca = static_cast<const btConvexShape*>(sa);
        const auto* cb = static_cast<const btConvexShape*>(sb);
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        btGjkEpaSolver2::sResults result;
        // False when the cores overlap (or the search fails, which happens to shapes just touching).
        if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), result)) return true;
        return result.distance <= ca->getMargin() + cb->getMargin();
    }
    ContactProbe probe;
    world.contactPairTest(a, b, probe);
    return probe.touching;
}

// The nearest solid in the way of a swept capsule, skipping the mover, triggers and surfaces it is leaving.
struct SweepProbe final : btCollisionWorld::ClosestConvexResultCallback {
    SweepProbe(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {
        m_collisionFilterGroup = kProbeGroup;
        m_collisionFilterMask = kSolidGroups;
    }
    // The groups first: they are in the proxy at hand, where the object and its collider are further reads,
    // and a sweep through a fan of projectiles meets mostly triggers it does not count.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != self_ && other->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion_) >= 0) return 1;  // moving away from it
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* self_;
    btVector3 motion_;
};

// Every solid a swept sphere meets, each once at its first touch, that `accept` lets count.
struct SweepAllProbe final : btCollisionWorld::ConvexResultCallback {
    explicit SweepAllProbe(const std::function<bool(const Collider&)>& accept) : accept_(accept) {
        m_collisionFilterGroup = kProbeGroup;
        m_collisionFilterMask = kSolidGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;  // the groups first, as above
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = ColliderOf(other);
        return c && other->hasContactResponse() && (!accept_ || accept_(*c));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Collider* c = ColliderOf(r.m_hitCollisionObject);
        auto it = std::find_if(hits.begin(), hits.end(), [c](const auto& h) { return h.first.collider == c; });
        if (it == hits.end()) {
            hits.push_back({RaycastHit{c, Glm(r.m_hitPointLocal), Glm(n), 0}, r.m_hitFraction});
        } else if (r.m_hitFraction < it->second) {
            *it = {RaycastHit{c, Glm(r.m_hitPointLocal), Glm(n), 0}, r.m_hitFraction};
        }
        return m_closestHitFraction;  // keep looking beyond this one
    }
    const std::function<bool(const Collider&)>& accept_;
    std::vector<std::pair<RaycastHit, btScalar>> hits;
};

// Hands the wireframe Bullet draws of a shape to a line callback.
struct OutlineDrawer final : btIDebugDraw {
    explicit OutlineDrawer(const std::function<void(const glm::vec3&, const glm::vec3&)>& line) : line_(line) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override { line_(Glm(from), Glm(to)); }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }
    const std::function<void(const glm::vec3&, const glm::vec3&)>& line_;
};

// The broadphase's pairs, which also knows each proxy's partners. Bullet's own cache walks every overlapping pair,
// twice, for each collider that leaves the world; a crowd's projectiles stopping leave by the dozen a step, each
// walking the pairs of the whole crowd.
class PartneredPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        const int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
        if (getNumOverlappingPairs() != before) {
            partners_[a].push_back(b);
            partners_[b].push_back(a);
        }
        return pair;
    }
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override {
        const int before = getNumOverlappingPairs();
        void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
        if (getNumOverlappingPairs() != before) {
            Unlink(a, b);
            Unlink(b, a);
        }
        return info;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        auto it = partners_.find(proxy);
        if (it == partners_.end()) return;
        const std::vector<btBroadphaseProxy*> others = std::move(it->second);
        partners_.erase(it);
        for (btBroadphaseProxy* other : others) {
            btHashedOverlappingPairCache::removeOverlappingPair(proxy, other, dispatcher);
            Unlink(other, proxy);
        }
    }
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        auto it = partners_.find(proxy);
        if (it == partners_.end()) return;
        for (btBroadphaseProxy* other : it->second)
            if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
    }

private:
    void Unlink(btBroadphaseProxy* from, btBroadphaseProxy* other) {
        auto it = partners_.find(from);
        if (it == partners_.end()) return;
        std::vector<btBroadphaseProxy*>& list = it->second;
        auto at = std::find(list.begin(), list.end(), other);
        if (at == list.end()) return;
        *at = list.back();
        list.pop_back();
    }
    // A proxy's list lives until the proxy leaves the broadphase, so that pairs coming and going cost no
    // allocation each time.
    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    PartneredPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Pairs of colliders, each kept as (lower, higher) address and again as (higher, lower), so that a collider
    // leaving finds its own pairs without a walk over every pair (a crowd in a volume with its projectiles
    // hitting it leaves many each step).
    struct PairSet {
        using Pairs = std::set<std::pair<Collider*, Collider*>>;
        Pairs byLower, byHigher;

        void Insert(Collider* a, Collider* b) {
            const auto [low, high] = std::minmax(a, b);
            byLower.emplace(low, high);
            byHigher.emplace(high, low);
        }
        bool Contains(Collider* a, Collider* b) const { return byLower.count(std::minmax(a, b)) != 0; }
        void Forget(Collider* c) {
            auto forget = [c](Pairs& by, Pairs& other) {
                for (auto it = by.lower_bound({c, nullptr}); it != by.end() && it->first == c; it = by.erase(it))
                    other.erase({it->second, it->first});
            };
            forget(byLower, byHigher);
            forget(byHigher, byLower);
        }
    };
    // Trigger pairs touching after the last step; while a step reports, those touching as it began.
    PairSet touching, before;

    void Forget(Collider* c) {
        touching.Forget(c);
        before.Forget(c);
    }
};

// ---- Colliders ----

Collider::Collider() = default;
// Only the settings are copied. The clone starts without shape, object or world and gets its own
// when it is enabled.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

// The world keeps raw pointers to its colliders, so one that is still attached has to leave before
// its memory goes. After OnDisable this does nothing.
Collider::~Collider() { Detach(); }

void Collider::Fields(FieldVisitor& v) {
    v.Visit("isTrigger", isTrigger);
    v.Visit("center", center);
}

btCollisionObject* Collider::body() const { return object_.get(); }

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }

// A collider that is not attached needs no rebuild, since Attach reads the current settings
// anyway.
void Collider::Refresh() {
    if (!object_) return;
    Detach();
    Attach();
}

void Collider::Attach() {
    if (object_ || !transform()) return;
    world_ = PhysicsWorld::current();
    if (!world_) return;
    builtScale_ = AbsScale(transform());
    shape_ = MakeShape(builtScale_);
    const Rigidbody* rb = GetComponent<Rigidbody>();
    const bool dynamic = rb && !rb->isKinematic && !dynamic_cast<CharacterController*>(this);
    if (dynamic) {
        btVector3 inertia(0, 0, 0);
        shape_->calculateLocalInertia(rb->mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, shape_.get(), inertia);
        info.m_friction = 0.8f;
        info.m_restitution = 0.1f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        object_ = std::move(body);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Only bodies wake the narrow phase; placed colliders are tested when a pair needs it.
        object_->setActivationState(ISLAND_SLEEPING);
    }
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    if (isTrigger) object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object_->setWorldTransform(PlacementOf(transform(), center));
    syncedVersion_ = transform()->version();
    world_->Add(this);
}

void Collider::Detach() {
    if (!object_) return;
    // The world may belong to an engine that is already gone; it detaches its colliders when it goes.
    if (world_ && Engine::current() && Engine::current()->Service<PhysicsWorld>() == world_) world_->Remove(this);
    // The object points at the shape, and the world pointed at the object, so they go in the order
    // world, object, shape.
    object_.reset();
    shape_.reset();
    world_ = nullptr;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet wants half extents: size 1 at scale 3 gives 1.5. The lower bound keeps a flat or
    // zero-sized box from having no thickness.
    return std::make_unique<btBoxShape>(Bt(glm::max(size * scale * 0.5f, glm::vec3(0.001f))));
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,2,3) gives
    // 1.5.
    return std::make_unique<btSphereShape>(std::max(0.001f, radius * std::max({scale.x, scale.y, scale.z})));
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("radius", radius);
    v.Visit("height", height);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const float r = std::max(0.001f, radius * std::max(scale.x, scale.z));
    // Bullet measures a capsule between the centres of its caps, so both radii come off: height 2
    // with radius 0.5 gives 1. A height shorter than the caps gives 0, which is a sphere.
    const float h = std::max(0.0f, height * scale.y - 2 * r);
    return std::make_unique<btCapsuleShape>(r, h);
}

// ---- Character controller ----

void CharacterController::Fields(FieldVisitor& v) {
    CapsuleCollider::Fields(v);
    v.Visit("skinWidth", skinWidth);
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
    const float dt = Time::deltaTime();
    PhysicsWorld* world = PhysicsWorld::current();
    const float g = world ? world->gravity.y : -9.81f;
    // On the ground the fall restarts from one frame of gravity, which keeps the controller
    // pressed to the floor. In the air it adds up: with gravity -10 and dt 0.02 the speed is -0.2,
    // then -0.4. The y of the given velocity is ignored.
    fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
    velocity_ = glm::vec3(velocity.x, fallSpeed_, velocity.z);
    return Move(velocity_ * dt);
}

// Works on the capsule's centre, not the object's position. Each pass goes to the nearest contact
// and continues with what is left of the motion along that surface; after four contacts, as in a
// tight corner, the remainder is dropped.
glm::vec3 CharacterController::Sweep(const glm::vec3& from, glm::vec3 motion, bool& hitGround) const {
    glm::vec3 pos = from;
    auto* capsule = static_cast<btConvexShape*>(shape_.get());
    const btQuaternion rot = Bt(transform()->rotation());
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(motion);
        if (len < 1e-5f) break;
        const btVector3 a = Bt(pos), b = Bt(pos + motion);
        SweepProbe probe(object_.get(), a, b);
        world_->impl().world.convexSweepTest(capsule, btTransform(rot, a), btTransform(rot, b), probe);
        if (!probe.hasHit()) {
            pos += motion;
            break;
        }
        const float frac = probe.m_closestHitFraction;
        const glm::vec3 n = glm::normalize(Glm(probe.m_hitNormalWorld));
        // Stop at the contact and step back along the surface normal, so sliding keeps its full tangent.
        pos += motion * frac + n * skinWidth;
        // A normal with y above 0.7 means a slope of up to about 45 degrees; steeper surfaces do
        // not count as ground.
        if (n.y > 0.7f) hitGround = true;
        const glm::vec3 rest = motion * (1 - frac);
        // Removes the part that points into the surface. With motion (1,0,1), normal (-1,0,0) and
        // a hit halfway, the rest is (0.5,0,0.5) and the slide becomes (0,0,0.5).
        motion = rest - n * glm::dot(rest, n);
    }
    return pos;
}

bool CharacterController::Move(const glm::vec3& motion) {
    Transform* t = transform();
    // Without a collision object, as when disabled, the motion is applied unchecked and the
    // grounded state stays as it was.
    if (!object_ || !world_) {
        t->SetPosition(t->position() + motion);
        return false;
    }
    // Sweeps run on the capsule's centre; the same offset is taken off again when the object is
    // placed.
    const glm::vec3 offset = t->TransformPoint(center) - t->position();
    bool ignored = false, ground = false;
    // Sideways motion goes first and on its own, so gravity does not turn into sliding, and ground
    // touched here does not count as standing.
    glm::vec3 pos = Sweep(t->position() + offset, glm::vec3(motion.x, 0, motion.z), ignored);
    if (motion.y <= 0) {
        // Probe a little further down than the fall, so a controller resting a skin above the floor still
        // finds it; a hit beyond the fall itself leaves it where the fall ends.
        const float reach = motion.y - 2 * skinWidth;
        // With a fall of -0.01 and a skin of 0.02 the probe reaches down 0.05.
        const glm::vec3 probe = Sweep(pos, glm::vec3(0, reach, 0), ground);
        // Only the height is taken from the probe, so a slope met on the way down does not shift
        // the controller sideways.
        pos.y = ground ? probe.y : pos.y + motion.y;
    } else {
        // Rising leaves the ground flag false, so the next SimpleMove adds to the fall speed
        // instead of restarting it.
        pos = Sweep(pos, glm::vec3(0, motion.y, 0), ignored);
    }
    grounded_ = ground;
    if (ground) fallSpeed_ = 0;
    t->SetPosition(pos - offset);
    // Placing the collision object now lets later queries in the same frame find it here; saving
    // the version spares the next step the same work.
    object_->setWorldTransform(PlacementOf(t, center));
    syncedVersion_ = t->version();
    return grounded_;
}

// ---- Rigid body ----

void Rigidbody::Fields(FieldVisitor& v) {
    v.Visit("mass", mass);
    v.Visit("useGravity", useGravity);
    v.Visit("isKinematic", isKinematic);
}

glm::vec3 Rigidbody::velocity() const {
    const auto* c = GetComponent<Collider>();
    const auto* body = c ? btRigidBody::upcast(c->body()) : nullptr;
    // Only a dynamic body has a velocity; a collider held as a plain collision object reads as
    // zero.
    return body ? Glm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    const auto* c = GetComponent<Collider>();
    if (auto* body = c ? btRigidBody::upcast(c->body()) : nullptr) body->setLinearVelocity(Bt(v));
}

// ---- World ----

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(Bt(gravity));
    hook_ = engine_.AddHook(Phase::FixedStep, [this] { Step(Time::fixedDeltaTime()); });
    // Bodies move only in fixed steps, and a frame may have none; while one moves the loop keeps stepping.
    wake_ = AddWakeSource([this] { return BodiesMoving() ? 0.0 : kNeverDue; });
}

bool PhysicsWorld::BodiesMoving() const {
    constexpr float kStill = 1e-3f;  // metres (radians) a second: a body at rest on the floor
    for (const Collider* c : colliders_) {
        // The upcast gives null for placed colliders, so only dynamic bodies can keep the loop
        // awake.
        const auto* body = btRigidBody::upcast(c->object_.get());
        if (body && (body->getLinearVelocity().length() > kStill || body->getAngularVelocity().length() > kStill))
            return true;
    }
    return false;
}

PhysicsWorld::~PhysicsWorld() {
    // The hook and the wake source both capture this world, so they go before anything they use.
    engine_.RemoveHook(hook_);
    RemoveWakeSource(wake_);
    // Detach can reach Remove, which erases from the list, so the loop runs over a copy.
    for (Collider* c : std::vector<Collider*>(colliders_)) c->Detach();
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    InstallPhysics(*engine);
    return engine->Service<PhysicsWorld>();
}

void InstallPhysics(Engine& engine) {
    // An existing world is kept, so PhysicsWorld::current can call this every time without losing
    // attached colliders.
    if (engine.Service<PhysicsWorld>()) return;
    engine.SetService(std::make_shared<PhysicsWorld>(engine));
}

void PhysicsWorld::Add(Collider* c) {
    colliders_.push_back(c);
    auto* body = btRigidBody::upcast(c->object_.get());
    const int group = c->isTrigger ? kTriggerGroup : body ? kBodyGroup : kStillGroup;
    const int mask = c->isTrigger ? kSolidGroups
                     : body       ? (kSolidGroups | kTriggerGroup | kProbeGroup)
                                  : (kBodyGroup | kTriggerGroup | kProbeGroup);
    if (body) {
        impl_->world.addRigidBody(body, group, mask);
        const Rigidbody* rb = c->GetComponent<Rigidbody>();
        body->setGravity(rb && rb->useGravity ? Bt(gravity) : btVector3(0, 0, 0));
    } else {
        impl_->world.addCollisionObject(c->object_.get(), group, mask);
    }
}

void PhysicsWorld::Remove(Collider* c) {
    if (auto* body = btRigidBody::upcast(c->object_.get()))
        impl_->world.removeRigidBody(body);
    else
        impl_->world.removeCollisionObject(c->object_.get());
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    impl_->Forget(c);
}

void PhysicsWorld::SyncFromTransforms() {
    std::vector<Collider*> rescaled;
    for (Collider* c : colliders_) {
        Transform* t = c->transform();
        if (t->version() == c->syncedVersion_) continue;
        c->syncedVersion_ = t->version();
        if (AbsScale(t) != c->builtScale_) {
            rescaled.push_back(c);
            continue;
        }
        c->object_->setWorldTransform(PlacementOf(t, c->center));
        if (auto* body = btRigidBody::upcast(c->object_.get())) body->activate(true);
    }
    // A new size needs a new shape; rebuilding re-enters the collider, so it waits until the walk is done.
    for (Collider* c : rescaled) c->Refresh();
}

void PhysicsWorld::Step(float dt) {
    impl_->world.setGravity(Bt(gravity));
    SyncFromTransforms();
    // Zero substeps makes Bullet advance by exactly dt in one go; the caller already supplies a
    // fixed step.
    impl_->world.stepSimulation(dt, 0);
    for (Collider* c : colliders_) {
        const auto* body = btRigidBody::upcast(c->object_.get());
        if (!body) continue;
        Transform* t = c->transform();
        const btTransform& w = body->getWorldTransform();
        const glm::quat rot = Glm(w.getRotation());
        t->SetRotation(rot);
        // Takes the rotated, scaled centre off the body's origin: centre (0,1,0) at scale 2 and a
        // body at (0,5,0), unrotated, put the object at (0,3,0).
        t->SetPosition(Glm(w.getOrigin()) - rot * (c->center * AbsScale(t)));
        // Writing the pose raised the transform's version; saving it keeps the next sync from
        // taking it for a move by the game.
        c->syncedVersion_ = t->version();
    }
    ReportTriggers();
}

void PhysicsWorld::ReportTriggers() {
    impl_->world.updateAabbs();
    impl_->world.computeOverlappingPairs();
    // A trigger and a solid of another object whose bounds overlap, in the order of their addresses.
    std::vector<std::pair<Collider*, Collider*>> overlapping;
    btBroadphasePairArray& pairs = impl_->world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        Collider* a = ColliderOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
        Collider* b = ColliderOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
        if (!a || !b || a->isTrigger == b->isTrigger || a->gameObject() == b->gameObject()) continue;
        overlapping.push_back(std::minmax(a, b));
    }
    std::sort(overlapping.begin(), overlapping.end());
    const std::vector<std::pair<Ref<Collider>, Ref<Collider>>> candidates(overlapping.begin(), overlapping.end());

    // Handlers may move, switch off or destroy colliders: a collider that left the world, or whose object is
    // to be destroyed, hears nothing more and is told to nobody in this step.
    auto inPlay = [](const Ref<Collider>& c) {
        if (!c || !c->body() || c->IsDestroyRequested()) return false;
        for (const Transform* t = c->transform(); t; t = t->parent())
            if (t->gameObject()->IsDestroyRequested()) return false;
        return true;
    };
    auto tell = [&inPlay](const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
        if (!inPlay(self) || !inPlay(other)) return;
        std::vector<Ref<Component>> listeners;
        for (const auto& comp : self->gameObject()->components())
            if (dynamic_cast<TriggerListener*>(comp.get())) listeners.emplace_back(comp.get());
        for (const Ref<Component>& l : listeners) {
            if (!l || !l->isActiveAndEnabled() || !inPlay(self) || !inPlay(other)) continue;
            auto* listener = dynamic_cast<TriggerListener*>(l.get());
            try {
                enter ? listener->OnTriggerEnter(other.get()) : listener->OnTriggerExit(other.get());
            } catch (const std::exception& e) {
                Log::Error(std::string("trigger handler failed: ") + e.what());
            }
        }
    };

    // Each pair is tested when its turn comes, after the handlers of the pairs before it: a pair whose collider
    // one of them switched off or destroyed is not tested at all (a projectile stopped by the first body of a
    // crowd it meets is tested against no more of them).
    std::swap(impl_->before, impl_->touching);
    impl_->touching = {};
    for (const auto& [a, b] : candidates) {
        if (!inPlay(a) || !inPlay(b)) continue;
        if (!Touching(impl_->world, a->body(), b->body())) continue;
        impl_->touching.Insert(a.get(), b.get());
        if (impl_->before.Contains(a.get(), b.get())) continue;
        tell(a, b, true);
        tell(b, a, true);
    }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exited;
    for (const auto& [a, b] : impl_->before.byLower)
        if (!impl_->touching.Contains(a, b)) exited.emplace_back(a, b);
    impl_->before = {};
    for (const auto& [a, b] : exited) {
        tell(a, b, false);
        tell(b, a, false);
    }
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                    float maxDistance,
                                                    const std::function<bool(const Collider&)>& accept) const {
    if (maxDistance <= 0 || glm::length(direction) == 0) return {};
    const glm::vec3 dir = glm::normalize(direction);
    btSphereShape sphere(std::max(radius, 0.001f));
    const btTransform from(btQuaternion::getIdentity(), Bt(origin));
    const btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * maxDistance));
    SweepAllProbe probe(accept);
    impl_->world.convexSweepTest(&sphere, from, to, probe);
    std::sort(probe.hits.begin(), probe.hits.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<RaycastHit> hits;
    for (auto& [hit, fraction] : probe.hits) {
        hit.distance = fraction * maxDistance;
        hits.push_back(hit);
    }
    return hits;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, const std::function<bool(const Collider&)>& accept) const {
    const std::vector<RaycastHit> hits = SphereCastAll(origin, radius, direction, maxDistance, accept);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

void PhysicsWorld::ForEachOutline(const std::function<void(const glm::vec3&, const glm::vec3&, bool)>& line) {
    for (const Collider* c : colliders_) {
        const bool trigger = c->isTrigger;
        const std::function<void(const glm::vec3&, const glm::vec3&)> edge =
            [&](const glm::vec3& a, const glm::vec3& b) { line(a, b, trigger); };
        OutlineDrawer drawer(edge);
        impl_->world.setDebugDrawer(&drawer);
        impl_->world.debugDrawObject(c->object_->getWorldTransform(), c->object_->getCollisionShape(),
                                     btVector3(1, 1, 1));
        impl_->world.setDebugDrawer(nullptr);
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit) const {
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback probe(from, to);
    probe.m_collisionFilterGroup = kProbeGroup;
    probe.m_collisionFilterMask = kSolidGroups;
    impl_->world.rayTest(from, to, probe);
    if (!probe.hasHit()) return false;
    hit.collider = ColliderOf(probe.m_collisionObject);
    hit.point = Glm(probe.m_hitPointWorld);
    hit.normal = Glm(probe.m_hitNormalWorld);
    hit.distance = probe.m_closestHitFraction * maxDistance;
    return true;
}

}  // namespace hx
