/*
 * Holds an object's place in the hierarchy and its position, rotation and scale relative to the
 * parent. Setters change the local values and call MarkDirty, which flags the whole subtree; world
 * matrices are rebuilt only when read, pulling in the parents' first. World setters convert into
 * the parent's space and go through the local ones. Reparenting and sibling order edit the
 * parent's child list, or the scene's roots for a transform without a parent.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/frame_dirty.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace hx {
namespace {
constexpr float kDeg = 57.29577951308232f;

// Brings an angle into 0 to 360: -90 becomes 270. Values within rounding of 360 become 0, so a
// tiny negative angle does not read as a full turn.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
}
}  // namespace

// The product applies z first, then x, then y; EulerFromQuat relies on this same order.
glm::quat QuatFromEuler(const glm::vec3& deg) {
    const glm::quat qx = glm::angleAxis(deg.x / kDeg, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(deg.y / kDeg, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(deg.z / kDeg, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Row 1, column 2 of the matrix, which equals -sin(x) for this order of turns.
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-std::clamp(m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch of 90 degrees either way, y and z turn about the same axis and cannot be told
        // apart, so z is set to 0 and y carries the whole turn.
        x = m12 < 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kDeg), Wrap360(y * kDeg), Wrap360(z * kDeg)};
}

// Builds a rotation whose +Z points along forward, with +Y as near to up as possible. A forward of
// almost no length gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, -1), f);  // looking straight up or down
    // Reached when forward and up both lie along Z, where both cross products vanish.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

// Takes over the local values only; the parent and child links are not copied, so the copy has to
// be attached on its own.
Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Flags the full subtree without stopping at nodes already dirty, since each descendant's version
// and layer stamp must change too. Code that writes the local fields directly has to call this
// afterwards.
void Transform::MarkDirty() {
    MarkFrameDirty();
    dirty_ = true;
    ++version_;
    if (GameObject* go = gameObject(); go && go->scene()) go->scene()->TouchLayer(go->layer());
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;  // unchanged: nothing to lay out or draw again
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalised before the comparison, so the stored rotation keeps unit length and a merely
    // rescaled quaternion counts as unchanged.
    const glm::quat n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale acts first, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // Reading the parent's matrix also refreshes it, so a clean transform never sits under a
        // dirty one.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const {
    // Composed from the quaternions up the chain rather than taken from the matrix, so scale
    // cannot distort it.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Multiplies the scales axis by axis and ignores rotation, so for a turned child under an unevenly
// scaled parent it is only an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldPoint - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::DetachFromParent() {
    if (parent_) {
        // Looked for from both ends at once: what leaves a parent has mostly joined it last (projectiles,
        // effects) or first (the oldest parked copy a pool hands out), and a parent of hundreds was otherwise
        // walked whole for each.
        auto& siblings = parent_->children_;
        // Closes in from both ends. With five siblings the order is 0, 4, 1, 3, 2. The erase keeps
        // the order of those that remain.
        for (size_t front = 0, back = siblings.size(); front < back; ++front) {
            if (siblings[front] == this) {
                siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(front));
                break;
            }
            if (siblings[--back] == this) {
                siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(back));
                break;
            }
        }
        parent_ = nullptr;
    } else if (gameObject() && gameObject()->scene()) {
        gameObject()->scene()->RemoveRoot(this);
    }
}

// Moves the transform under another parent, or to the roots for null. With worldPositionStays the
// local values are worked out anew; without it they are kept, and the object moves with its new
// parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World placement and activity are read before detaching, while they still follow from the old
    // parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = gameObject()->activeInHierarchy();

    DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        gameObject()->scene()->AddRoot(this);

    if (worldPositionStays) {
        if (parent) {
            localPosition_ = glm::vec3(parent->worldToLocalMatrix() * glm::vec4(worldPos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * worldRot);
            const glm::vec3 ps = parent->lossyScale();
            // A world scale of 2 under a parent scaled by 4 gives 0.5; a parent axis of zero gives
            // 0 instead of a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    const bool nowActive = gameObject()->activeInHierarchy();
    // Activation hooks run only if the move changed the effective state, and only after the new
    // links and placement are in force.
    if (wasActive != nowActive) gameObject()->SetActiveInternal(nowActive);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts positions after the removal: in {A, B, C}, moving A to 2 gives {B, C, A}. Under
// a parent it is clamped to the list; for a root, AddRoot appends when it is out of range.
void Transform::SetSiblingIndex(int index) {
    MarkFrameDirty();  // sibling order is drawing order under a canvas
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        Scene* scene = gameObject()->scene();
        scene->RemoveRoot(this);
        scene->AddRoot(this, index);
    }
}

// An index beyond any real list, which both branches of SetSiblingIndex turn into the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows the path one name at a time, taking the first child that matches and never going back to
// a later one of the same name. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_)
            if (c->gameObject()->name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace hx
