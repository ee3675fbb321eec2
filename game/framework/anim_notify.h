// Corla::AnimNotify: relays the notifications placed on a character's animation clips to callbacks its
// owner sets. A clip names a handler and gives it one text or integer argument; the animation player calls
// it by name through Invoke (an AnimationPlayer's events arrive that way). A handler whose callback is not set
// does nothing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/animation_player.h"
#include "engine/core/action.h"
#include "engine/core/component_registry.h"

namespace Corla {

class AnimNotify : public hx::ComponentOf<AnimNotify>, public hx::AnimationEventReceiver {
public:
    HX_COMPONENT_TYPE;

    hx::Action<std::string> OnPlayEffect;
    hx::Action<int32_t> OnPlayGeneralEffect;
    hx::Action<std::string> OnAnimPlayScreenEffect;
    hx::Action<int32_t> OnPlaySound;
    hx::Action<std::string> OnPlayShakeCamera;
    hx::Action<int32_t> OnSkillHurtIndex;
    hx::Action<int32_t> OnSkillStartMove;
    hx::Action<std::string> OnAnimEvent;
    hx::Action<int32_t> OnPlayStepSound;
    hx::Action<std::string> OnPlayShaderEffect;
    hx::Action<std::string> OnAddModelToPoint;
    hx::Action<std::string> OnDestroyModelFromPoint;

    void OnStartEffect(const std::string& parameter) { Forward(OnPlayEffect, parameter); }
    void OnEndEffect(const std::string& parameter) { Forward(OnPlayEffect, parameter); }
    void OnForcePlayEffect(int32_t id) { Forward(OnPlayGeneralEffect, id); }
    void OnPlayScreenEffect(const std::string& info) { Forward(OnAnimPlayScreenEffect, info); }
    void OnStartSound(int32_t id) { Forward(OnPlaySound, id); }
    void OnStartShakeCamera(const std::string& parameter) { Forward(OnPlayShakeCamera, parameter); }
    void OnSkillHurtIndexId(int32_t id) { Forward(OnSkillHurtIndex, id); }
    void OnDashSkillStartMove(int32_t id) { Forward(OnSkillStartMove, id); }
    void OnAnimEventTrigger(const std::string& str) { Forward(OnAnimEvent, str); }
    void OnStepSound(int32_t id) { Forward(OnPlayStepSound, id); }
    void OnShaderEffect(const std::string& str) { Forward(OnPlayShaderEffect, str); }
    void OnAddModelToMountPoint(const std::string& str) { Forward(OnAddModelToPoint, str); }
    void OnDestroyModelFromMountPoint(const std::string& str) { Forward(OnDestroyModelFromPoint, str); }
    void OnHurtDelay() {}
    void OnKeyPoint() {}
    void OnBreakPoint() {}

    void SetAnimActionCallBack(const hx::Action<int32_t>& stepsoundcallBack) { OnPlayStepSound = stepsoundcallBack; }

    // A clip's notification by handler name. An integer handler reads the argument as a decimal number.
    // False, with one error line, for an unknown handler or an argument it cannot read.
    bool Invoke(std::string_view handlerName, std::string_view argument = {});
    bool Invoke(std::string_view handlerName, int32_t argument);
    void OnAnimationEvent(std::string_view handler, std::string_view argument) override { Invoke(handler, argument); }

private:
    template <class T>
    static void Forward(const hx::Action<T>& callback, const T& value) {
        if (callback) callback(value);
    }
};

}  // namespace Corla
