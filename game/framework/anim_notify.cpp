/*
 * Maps the handler name in an animation event to a member function of AnimNotify and calls it.
 * Names are split over three tables by the argument their handler takes: text, integer or none.
 * Invoke searches the tables in that order, converts the argument to suit, and the handler then
 * forwards the value to its callback.
 */
#include "framework/anim_notify.h"

#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Corla {

HX_REGISTER_COMPONENT_AS(AnimNotify, "Corla.AnimNotify");

namespace {

using TextHandler = void (AnimNotify::*)(const std::string&);
using IntHandler = void (AnimNotify::*)(int32_t);
using PlainHandler = void (AnimNotify::*)();

// The table is built on the first call and then shared by all instances. Its string_view keys are
// string literals, which live as long as the program; a key viewing a temporary string would
// dangle.
const std::unordered_map<std::string_view, TextHandler>& TextHandlers() {
    static const std::unordered_map<std::string_view, TextHandler> handlers{
        {"OnStartEffect", &AnimNotify::OnStartEffect},
        {"OnEndEffect", &AnimNotify::OnEndEffect},
        {"OnPlayScreenEffect", &AnimNotify::OnPlayScreenEffect},
        {"OnStartShakeCamera", &AnimNotify::OnStartShakeCamera},
        {"OnAnimEventTrigger", &AnimNotify::OnAnimEventTrigger},
        {"OnShaderEffect", &AnimNotify::OnShaderEffect},
        {"OnAddModelToMountPoint", &AnimNotify::OnAddModelToMountPoint},
        {"OnDestroyModelFromMountPoint", &AnimNotify::OnDestroyModelFromMountPoint},
    };
    return handlers;
}

const std::unordered_map<std::string_view, IntHandler>& IntHandlers() {
    static const std::unordered_map<std::string_view, IntHandler> handlers{
        {"OnForcePlayEffect", &AnimNotify::OnForcePlayEffect},
        {"OnStartSound", &AnimNotify::OnStartSound},
        {"OnSkillHurtIndexId", &AnimNotify::OnSkillHurtIndexId},
        {"OnDashSkillStartMove", &AnimNotify::OnDashSkillStartMove},
        {"OnStepSound", &AnimNotify::OnStepSound},
    };
    return handlers;
}

const std::unordered_map<std::string_view, PlainHandler>& PlainHandlers() {
    static const std::unordered_map<std::string_view, PlainHandler> handlers{
        {"OnHurtDelay", &AnimNotify::OnHurtDelay},
        {"OnKeyPoint", &AnimNotify::OnKeyPoint},
        {"OnBreakPoint", &AnimNotify::OnBreakPoint},
    };
    return handlers;
}

}  // namespace

// A name belongs in one table only, since the first table that holds it decides how the argument
// is read. True means that a handler was called, even if no callback was set behind it.
bool AnimNotify::Invoke(std::string_view handlerName, std::string_view argument) {
    if (auto it = TextHandlers().find(handlerName); it != TextHandlers().end()) {
        (this->*it->second)(std::string(argument));
        return true;
    }
    if (auto it = IntHandlers().find(handlerName); it != IntHandlers().end()) {
        // The number is parsed before the handler runs, so an unreadable argument reaches no
        // callback.
        const std::optional<int32_t> value = hx::text::ParseWhole<int32_t>(argument);
        if (!value) {
            hx::Log::Error("AnimNotify " + std::string(handlerName) + " 参数不是整数: " + std::string(argument));
            return false;
        }
        (this->*it->second)(*value);
        return true;
    }
    // These handlers take nothing, so an argument given with the event is ignored.
    if (auto it = PlainHandlers().find(handlerName); it != PlainHandlers().end()) {
        (this->*it->second)();
        return true;
    }
    hx::Log::Error("AnimNotify 没有这个事件函数: " + std::string(handlerName));
    return false;
}

// With 7, a text handler gets "7", while an integer handler gets 7 again after the parse in the
// other overload. The named local string keeps the viewed characters alive during that call.
bool AnimNotify::Invoke(std::string_view handlerName, int32_t argument) {
    // A text handler receives the number in decimal.
    const std::string text = std::to_string(argument);
    return Invoke(handlerName, std::string_view(text));
}

}  // namespace Corla
