// SceneGraphUtils: parenting with a reset placement, layers and tags over a subtree, copies under a parent,
// child search by name, particle order over a canvas. A missing object (null or destroyed) makes an operation
// do nothing. Stateless; needs only the engine's scene graph.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/game_enums.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

class SceneGraphUtils {
public:
    // Parent child under parent (world placement kept during the change), then reset its local placement
    // and set its own active flag to isShow. Nothing happens when either is missing or they are the same.
    static void SetParent(hx::Transform* child, hx::Transform* parent, bool isShow);
    static void SetParent(hx::GameObject* child, hx::GameObject* parent, bool isShow);
    // Destroys (at the end of the frame) the scene object of every direct child.
    static void DestroyChild(hx::Transform* child);
    static void SetLayerFromParent(hx::GameObject* go);
    static void SetLayer(hx::GameObject* go, int layer);  // the whole subtree
    static void SetLayer(hx::Transform* tran, GameLayerEnum layer, bool children);
    static void SetTag(hx::Transform* tran, const std::string& tag, bool children);
    // A copy of obj placed under parent with the given local values and parent's layer (the copy only, not
    // its children). The copy is returned; none when obj is missing.
    static hx::GameObject* AddChild(const hx::GameObject* obj, hx::Transform* parent);
    static hx::GameObject* AddChild(const hx::GameObject* obj, hx::Transform* parent, const glm::vec3& localScale,
                                    const glm::vec3& localPosition, const glm::vec3& localEulerAngles);
    // Draws every particle system on parent and below it just above the canvas it sits on (the canvas's
    // sorting order + 1). Without a canvas on or above parent: the error line "<name>父级没有Canvas" and
    // nothing changes. `effect` is not read.
    static void SetUIEffectLayer(hx::GameObject* parent, hx::GameObject* effect);
    // tran itself, or the first descendant (depth first, in sibling order) with that name.
    static hx::Transform* FindChildByName(hx::Transform* tran, std::string_view name);
};
