// The tutorial guide arrow: near the head block it shows the direction of the next scripted swipe and nudges
// that way until the swipe comes. It drives the scene object "xinshouYindaoGo" (an image under the bottom
// canvas). The game screen will own it; until then the direct start of a level uses it.
#pragma once
#include <any>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "framework/singleton.h"
#include "resources/res_helper.h"

namespace hx {
class GameObject;
}

class TutorialArrow final : public Singleton<TutorialArrow> {
public:
    // Hides the arrow and shows it again after `time` seconds of real time for the current step.
    void ShowXinshouYindaoPos(float time);
    void DelayShowXinshouYindaoGo();
    // Slides from v3 20 units along `fangxiang` over 0.5 s, again and again, until the arrow's tweens stop.
    void xinshouJiantouMove(glm::vec3 v3, glm::vec3 fangxiang);
    void loadJiantouOk(const std::string& path, const ResLoadedObject& obj, const std::any& paramter);
    void Hide();

    hx::GameObject* arrow();  // found by name on first use

private:
    hx::Ref<hx::GameObject> arrow_;
};
