#include "engine/physics/physics.h"

#include <algorithm>
#include <set>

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
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

Collider* ColliderOf(const btCollisionObject* o) { return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr; }

glm::vec3 AbsScale(const Transform* t) { return glm::abs(t->lossyScale()); }

// The shape's centre in the world for a transform.
btTransform PlacementOf(const Transform* t, const glm::vec3& center) {
    const glm::quat rot = t->rotation();
    const glm::vec3 pos = t->TransformPoint(center);
    return btTransform(Bt(rot), Bt(pos));
}

struct ContactProbe final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

// The nearest solid in the way of a swept capsule, skipping the mover, triggers and surfaces it is leaving.
struct SweepProbe final : btCollisionWorld::ClosestConvexResultCallback {
    SweepProbe(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {
        m_collisionFilterGroup = kProbeGroup;
        m_collisionFilterMask = kSolidGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self_ || !other->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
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
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = ColliderOf(other);
        if (!c || !other->hasContactResponse() || (accept_ && !accept_(*c))) return false;
        return ConvexResultCallback::needsCollision(proxy);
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

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Trigger pairs touching after the last step, each kept as (lower, higher) address, and again as (higher,
    // lower), so that a collider leaving finds its own pairs without a walk over every pair (a crowd in a volume
    // with its projectiles hitting it leaves many each step).
    using Pairs = std::set<std::pair<Collider*, Collider*>>;
    Pairs touching, touchingByHigher;

    void SetTouching(Pairs now) {
        touchingByHigher.clear();
        for (const auto& [a, b] : now) touchingByHigher.emplace(b, a);
        touching = std::move(now);
    }
    void Forget(Collider* c) {
        auto forget = [c](Pairs& by, Pairs& other) {
            for (auto it = by.lower_bound({c, nullptr}); it != by.end() && it->first == c; it = by.erase(it))
                other.erase({it->second, it->first});
        };
        forget(touching, touchingByHigher);
        forget(touchingByHigher, touching);
    }
};

// ---- Colliders ----

Collider::Collider() = default;
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() { Detach(); }

void Collider::Fields(FieldVisitor& v) {
    v.Visit("isTrigger", isTrigger);
    v.Visit("center", center);
}

btCollisionObject* Collider::body() const { return object_.get(); }

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }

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
    object_.reset();
    shape_.reset();
    world_ = nullptr;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btBoxShape>(Bt(glm::max(size * scale * 0.5f, glm::vec3(0.001f))));
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(std::max(0.001f, radius * std::max({scale.x, scale.y, scale.z})));
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("radius", radius);
    v.Visit("height", height);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const float r = std::max(0.001f, radius * std::max(scale.x, scale.z));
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
    fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
    velocity_ = glm::vec3(velocity.x, fallSpeed_, velocity.z);
    return Move(velocity_ * dt);
}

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
        if (n.y > 0.7f) hitGround = true;
        const glm::vec3 rest = motion * (1 - frac);
        motion = rest - n * glm::dot(rest, n);
    }
    return pos;
}

bool CharacterController::Move(const glm::vec3& motion) {
    Transform* t = transform();
    if (!object_ || !world_) {
        t->SetPosition(t->position() + motion);
        return false;
    }
    const glm::vec3 offset = t->TransformPoint(center) - t->position();
    bool ignored = false, ground = false;
    glm::vec3 pos = Sweep(t->position() + offset, glm::vec3(motion.x, 0, motion.z), ignored);
    if (motion.y <= 0) {
        // Probe a little further down than the fall, so a controller resting a skin above the floor still
        // finds it; a hit beyond the fall itself leaves it where the fall ends.
        const float reach = motion.y - 2 * skinWidth;
        const glm::vec3 probe = Sweep(pos, glm::vec3(0, reach, 0), ground);
        pos.y = ground ? probe.y : pos.y + motion.y;
    } else {
        pos = Sweep(pos, glm::vec3(0, motion.y, 0), ignored);
    }
    grounded_ = ground;
    if (ground) fallSpeed_ = 0;
    t->SetPosition(pos - offset);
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
        const auto* body = btRigidBody::upcast(c->object_.get());
        if (body && (body->getLinearVelocity().length() > kStill || body->getAngularVelocity().length() > kStill))
            return true;
    }
    return false;
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hook_);
    RemoveWakeSource(wake_);
    for (Collider* c : std::vector<Collider*>(colliders_)) c->Detach();
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    InstallPhysics(*engine);
    return engine->Service<PhysicsWorld>();
}

void InstallPhysics(Engine& engine) {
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
    impl_->world.stepSimulation(dt, 0);
    for (Collider* c : colliders_) {
        const auto* body = btRigidBody::upcast(c->object_.get());
        if (!body) continue;
        Transform* t = c->transform();
        const btTransform& w = body->getWorldTransform();
        const glm::quat rot = Glm(w.getRotation());
        t->SetRotation(rot);
        t->SetPosition(Glm(w.getOrigin()) - rot * (c->center * AbsScale(t)));
        c->syncedVersion_ = t->version();
    }
    ReportTriggers();
}

void PhysicsWorld::ReportTriggers() {
    impl_->world.updateAabbs();
    impl_->world.computeOverlappingPairs();
    std::set<std::pair<Collider*, Collider*>> now;
    btBroadphasePairArray& pairs = impl_->world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* oa = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        Collider* a = ColliderOf(oa);
        Collider* b = ColliderOf(ob);
        if (!a || !b || a->isTrigger == b->isTrigger || a->gameObject() == b->gameObject()) continue;
        ContactProbe probe;
        impl_->world.contactPairTest(oa, ob, probe);
        if (probe.touching) now.insert(std::minmax(a, b));
    }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered, exited;
    for (const auto& p : now)
        if (!impl_->touching.count(p)) entered.emplace_back(p.first, p.second);
    for (const auto& p : impl_->touching)
        if (!now.count(p)) exited.emplace_back(p.first, p.second);
    impl_->SetTouching(std::move(now));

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
    for (const auto& [a, b] : entered) {
        tell(a, b, true);
        tell(b, a, true);
    }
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
