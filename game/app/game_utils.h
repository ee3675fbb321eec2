// GameUtils: stateless helpers for the scene graph (parenting with a reset placement, layers, tags, child
// search), plane geometry (signed angles, distances), text-to-number parsing with fallbacks, time and date
// formatting, and small list operations. A missing object (null or destroyed) makes an operation do nothing.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/game_enums.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "resources/script_pool.h"

namespace hx {
class Text;
}

class GameUtils {
public:
    // ---- Scene graph ----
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
    // Sets the pool path of go's timed effect (GameEffect), when go has one.
    static void SetGameEffect(const std::string& path, hx::GameObject* go);
    // tran itself, or the first descendant (depth first, in sibling order) with that name.
    static hx::Transform* FindChildByName(hx::Transform* tran, std::string_view name);

    // ---- Geometry (degrees) ----
    // Signed angle from normalize(v1) to normalize(v2 − v1), signed by the y of their cross product
    // (0 counts as +). With isYgnoreY both y components are dropped first.
    static float GetAngle(glm::vec3 v1, glm::vec3 v2, bool isYgnoreY);
    // atan2(x, y) in degrees: 0 along +y, positive towards +x.
    static float GetAngle(const glm::vec2& v2);
    static float XOZDistance(const glm::vec3& p1, const glm::vec3& p2);
    static float YDistance(const glm::vec3& p1, const glm::vec3& p2);
    static float Distance(const glm::vec3& p1, const glm::vec3& p2);
    static float Distance(const glm::vec2& p1, const glm::vec2& p2);
    static bool IsInFixedRange(const glm::vec3& v1, const glm::vec3& v2, int32_t dis);
    // The input axes as a world direction on the ground, relative to the main camera when there is one.
    static glm::vec3 OnGetJoyStickDirVector();

    // ---- Text to number: the whole text (blanks around allowed) in decimal, else the fallback ----
    static uint8_t GetByteFromString(std::string_view s);     // 0
    static int8_t GetSbyteFromString(std::string_view s);     // -1
    static int16_t GetShortFromString(std::string_view s);    // -1
    static int32_t GetIntFromString(std::string_view s);      // -1
    static int64_t GetLongFromString(std::string_view s);     // -1
    static float GetFloatFromString(std::string_view s);      // -1
    static double GetDoubleFromString(std::string_view s);    // -1
    static uint32_t GetUIntFromString(std::string_view s);    // 0
    static uint32_t GetUInt32FromString(std::string_view s);  // 0
    static uint16_t GetUInt16FromString(std::string_view s);  // 0
    static uint64_t GetUInt64FromString(std::string_view s);  // 0
    static bool GetBoolFromString(std::string_view s);        // "true"/"false" in any case, else false
    static char16_t GetCharFromString(std::string_view s);    // exactly one character (UTF-8), else 0

    // ---- Time and dates (time stamps: milliseconds since 1970-01-01 00:00 UTC) ----
    static std::tm GetTicksByJaveTime(int64_t javaLongTimes);  // in the device's local time
    static std::chrono::seconds GetTimeSpanByJavaTime(uint32_t javaLongTimes);
    static std::chrono::seconds GetTimeSpanByJavaTime(int32_t javaLongTimes);  // negative counts as 0
    // Long form "2021-03-05 09:07", short form "03-05-2021".
    static std::string GetTimeStringByJavaTime(int64_t javaLongTImes, bool longOrShort);
    // totalTime seconds as two-digit parts put into format ("{0}:{1}:{2}"): showNum 1 seconds, 2 minutes and
    // seconds, 3 hours, minutes and seconds; anything else gives "". 86400 gives 24, "00", "00".
    static std::string GetTimeFormatString(int32_t totalTime, const std::string& format, int32_t showNum);

    // Puts GetTimeFormatString(totaTime, format, showNum) into the UI text txt.
    static void ConvertSceontToFormatString(hx::Text* txt, int32_t totaTime, const std::string& format,
                                            int32_t showNum);

    // Replaces "{0}", "{1}", … in format by the arguments; other text is kept.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    // ---- Texts and lists ----
    // Semicolon-separated ints, empty pieces skipped; an empty text gives an empty list. A piece that is not
    // a number throws std::invalid_argument.
    static std::vector<int32_t> GetStringToList(std::string_view str);
    static std::string GetStringWithNewLine(const std::string& msg, const std::string& zhanweifu);
    static std::string SetTextLinefeed(const std::string& rawStr);  // the two characters \ n become a line break

    // count elements of nums drawn without repetition, in the order drawn. With too few elements: the error
    // line "要取的个数大于数组长度！" and nums itself.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& nums, int32_t count);
    // The generator behind GetRandom (seedable for tests).
    static std::mt19937& Random();

    // Shorthands for the script pool's hand-out.
    template <class T>
    static std::shared_ptr<T> OnGetIdleObject() {
        return ScriptPool<T>::GetIdleObject();
    }
    template <class T>
    static std::shared_ptr<T> OnGetIdleObject(const ScriptPoolArgs& parameters) {
        return ScriptPool<T>::GetIdleObject(parameters);
    }

    // A deep copy through an in-memory binary serialisation (T must convert to and from JSON).
    template <class T>
    static T Clone(const T& obj) {
        return nlohmann::json::from_cbor(nlohmann::json::to_cbor(nlohmann::json(obj))).template get<T>();
    }
};

template <class T>
std::vector<T> GameUtils::GetRandom(const std::vector<T>& nums, int32_t count) {
    if (static_cast<int64_t>(nums.size()) < count) {
        hx::Log::Error("要取的个数大于数组长度！");
        return nums;
    }
    std::vector<size_t> positions(nums.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::vector<T> out;
    const size_t keep = nums.size() - static_cast<size_t>(std::max(count, 0));
    while (positions.size() > keep) {
        std::uniform_int_distribution<size_t> pick(0, positions.size() - 1);
        const size_t at = pick(Random());
        out.push_back(nums[positions[at]]);
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}
