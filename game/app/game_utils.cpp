/*
 * Implements the static helpers of GameUtils, which keep no state between calls except one shared
 * random generator. Layer and tag changes check for null and then hand over to recursive helpers
 * in the unnamed namespace. The numeric text getters all run through one template that swaps a
 * failed parse for a fallback value. Time stamps are broken into local calendar fields, durations
 * into hours, minutes and seconds, and both become text through Format, which fills numbered
 * placeholders. Angles are computed in radians and returned in degrees.
 */
#include "app/game_utils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "combat/game_effect.h"
#include "engine/core/engine.h"
#include "engine/core/text.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "puzzle/camera_manager.h"

namespace {

constexpr float kRad2Deg = 57.29578f;

// A zero (or nearly zero) vector stays zero.
glm::vec3 Normalized(const glm::vec3& v) {
    // Dividing by a length near zero would give huge or NaN components, so vectors of length 1e-5
    // or less count as having no direction.
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

// Angle between two vectors in degrees, 0 to 180, from the arc cosine of their normalized dot
// product. The inputs need not be unit length.
float UnsignedAngle(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A zero vector has no angle to anything; returning 0 here also avoids the division by zero.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient for parallel vectors slightly past 1, such as 1.0000001, and
    // acos would then return NaN.
    const float cosine = glm::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

// The caller cannot tell a failed parse from text that really holds the fallback: with fallback
// -1, both "abc" and "-1" give -1.
template <class T>
T NumberOr(std::string_view s, T fallback) {
    return hx::text::ParseNumber<T>(s).value_or(fallback);
}

std::string TwoDigits(int v) { return (v <= 9 ? "0" : "") + std::to_string(v); }
std::string ZeroBelowTen(int v) { return v < 10 ? "0" : ""; }

// Sets the layer on tran itself in either case; children decides whether the recursion goes on
// through all its descendants.
void SetLayerTree(hx::Transform* tran, int layer, bool children) {
    tran->gameObject()->SetLayer(layer);
    if (children)
        for (hx::Transform* child : tran->children()) SetLayerTree(child, layer, true);
}

void SetTagTree(hx::Transform* tran, const std::string& tag, bool children) {
    tran->gameObject()->SetTag(tag);
    if (children)
        for (hx::Transform* child : tran->children()) SetTagTree(child, tag, true);
}

}  // namespace

// ---- Scene graph ----

void GameUtils::SetParent(hx::Transform* child, hx::Transform* parent, bool isShow) {
    // Parenting an object to itself is refused along with null arguments, before anything is
    // changed.
    if (!child || !parent || child == parent) return;
    child->SetParent(parent, true);
    // The reset must follow the reparenting: keeping the world placement makes SetParent rewrite
    // the local values, which would undo a reset done earlier. The quaternion takes w first, so
    // (1, 0, 0, 0) is no rotation.
    child->SetLocalPosition(glm::vec3(0.0f));
    child->SetLocalScale(glm::vec3(1.0f));
    child->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    hx::GameObject* go = child->gameObject();
    // The active flag comes last, so a child that is switched on already sits in its final place.
    if (go->activeSelf() != isShow) go->SetActive(isShow);
}

void GameUtils::SetParent(hx::GameObject* child, hx::GameObject* parent, bool isShow) {
    // A missing object is passed on as a null transform, which the guard of the other overload
    // catches.
    SetParent(child ? child->transform() : nullptr, parent ? parent->transform() : nullptr, isShow);
}

void GameUtils::DestroyChild(hx::Transform* child) {
    if (!child) return;
    // Destruction waits for the end of the frame, so the child list is still whole while this loop
    // walks it.
    for (hx::Transform* c : child->children()) child->scene()->Destroy(c->gameObject());
}

void GameUtils::SetLayerFromParent(hx::GameObject* go) {
    // A root object has no parent to copy from and keeps its layer. Otherwise the parent's layer
    // goes to the whole subtree, not just to go.
    if (!go || !go->transform()->parent()) return;
    SetLayer(go, go->transform()->parent()->gameObject()->layer());
}

void GameUtils::SetLayer(hx::GameObject* go, int layer) {
    if (go) SetLayerTree(go->transform(), layer, true);
}

void GameUtils::SetLayer(hx::Transform* tran, GameLayerEnum layer, bool children) {
    if (tran) SetLayerTree(tran, LayerIndex(layer), children);
}

void GameUtils::SetTag(hx::Transform* tran, const std::string& tag, bool children) {
    if (tran) SetTagTree(tran, tag, children);
}

hx::GameObject* GameUtils::AddChild(const hx::GameObject* obj, hx::Transform* parent) {
    // Defaults to unit scale, no offset and no rotation relative to the parent.
    return AddChild(obj, parent, glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.0f));
}

hx::GameObject* GameUtils::AddChild(const hx::GameObject* obj, hx::Transform* parent, const glm::vec3& localScale,
                                    const glm::vec3& localPosition, const glm::vec3& localEulerAngles) {
    if (!obj) return nullptr;
    hx::GameObject* copy = hx::Engine::current()->scene().Instantiate(*obj);
    // Without a parent the copy is returned as instantiated, and the scale, position, angles and
    // layer are left alone. With one, reparenting comes first because the values that follow are
    // relative to the new parent.
    if (parent) {
        hx::Transform* t = copy->transform();
        t->SetParent(parent, true);
        t->SetLocalScale(localScale);
        t->SetLocalPosition(localPosition);
        t->SetLocalEulerAngles(localEulerAngles);
        copy->SetLayer(parent->gameObject()->layer());
    }
    return copy;
}

void GameUtils::SetUIEffectLayer(hx::GameObject* parent, hx::GameObject* /*effect*/) {
    if (!parent) return;
    const hx::Canvas* canvas = parent->GetComponentInParent<hx::Canvas>();
    if (!canvas) {
        hx::Log::Error(parent->name() + "父级没有Canvas");
        return;
    }
    for (hx::ParticleSystem* ps : parent->GetComponentsInChildren<hx::ParticleSystem>(true))
        ps->sortingOrder = canvas->sortingOrder + 1;
}

void GameUtils::SetGameEffect(const std::string& path, hx::GameObject* go) {
    if (GameEffect* effect = go ? go->GetComponent<GameEffect>() : nullptr) effect->path = path;
}

hx::Transform* GameUtils::FindChildByName(hx::Transform* tran, std::string_view name) {
    // An empty name finds nothing, so unnamed objects cannot be matched by accident.
    if (name.empty() || !tran) return nullptr;
    if (tran->gameObject()->name() == name) return tran;
    // Each child's subtree is searched completely before the next sibling, so a match deep under
    // the first child wins over a direct second child of the same name.
    for (hx::Transform* child : tran->children())
        if (hx::Transform* found = FindChildByName(child, name)) return found;
    return nullptr;
}

// ---- Geometry ----

float GameUtils::GetAngle(glm::vec3 v1, glm::vec3 v2, bool isYgnoreY) {
    if (isYgnoreY) {
        v1.y = 0.0f;
        v2.y = 0.0f;
    }
    // v1 is used twice, as a direction from the origin and as the point where the second leg
    // starts. With v1 = (0, 0, 1) and v2 = (1, 0, 1) the leg is (1, 0, 0), the cross product's y
    // is 1 and the result is +90. When v1 equals v2 the leg is zero and the result is 0.
    const glm::vec3 a = Normalized(v1);
    const glm::vec3 b = Normalized(v2 - v1);
    const float sign = glm::cross(a, b).y < 0.0f ? -1.0f : 1.0f;
    return UnsignedAngle(a, b) * sign;
}

// The arguments are in x, y order on purpose, which measures from +y instead of +x: (1, 0) gives
// 90 and (0, 1) gives 0.
float GameUtils::GetAngle(const glm::vec2& v2) { return std::atan2(v2.x, v2.y) * kRad2Deg; }

// Height is ignored: (0, 5, 0) and (3, 9, 4) are 5 apart.
float GameUtils::XOZDistance(const glm::vec3& p1, const glm::vec3& p2) {
    return glm::distance(glm::vec3(p1.x, 0.0f, p1.z), glm::vec3(p2.x, 0.0f, p2.z));
}

float GameUtils::YDistance(const glm::vec3& p1, const glm::vec3& p2) { return std::abs(p1.y - p2.y); }

float GameUtils::Distance(const glm::vec3& p1, const glm::vec3& p2) { return glm::distance(p1, p2); }

float GameUtils::Distance(const glm::vec2& p1, const glm::vec2& p2) { return glm::distance(p1, p2); }

bool GameUtils::IsInFixedRange(const glm::vec3& v1, const glm::vec3& v2, int32_t dis) {
    const glm::vec3 d = v1 - v2;
    // Comparing squares saves the square root. The bound is exclusive: an offset of (3, 0, 4) with
    // dis 5 compares 25 < 25 and is out of range. Casting before multiplying avoids integer
    // overflow, which 50000 squared would cause in 32 bits.
    return glm::dot(d, d) < static_cast<float>(dis) * static_cast<float>(dis);
}

glm::vec3 GameUtils::OnGetJoyStickDirVector() {
    hx::Input* input = hx::Input::current();
    const float h = input ? input->GetAxis("Horizontal") : 0.0f;
    const float v = input ? input->GetAxis("Vertical") : 0.0f;
    if (h == 0.0f && v == 0.0f) return glm::vec3(0.0f);
    if (hx::Transform* cam = CameraManager::instance()->MainCameraTran()) {
        // A camera that looks down has a shortened forward vector once y is dropped, so it is
        // normalized again before mixing; otherwise sideways input would outweigh forward input.
        glm::vec3 forward = cam->forward();
        forward.y = 0.0f;
        // The result has unit length, so diagonals are no longer than straight directions, and a
        // half-pushed stick gives the same length as a full one.
        return Normalized(v * Normalized(forward) + h * cam->right());
    }
    return Normalized(v * glm::vec3(0, 0, 1) + h * glm::vec3(1, 0, 0));
}

// ---- Text to number ----

uint8_t GameUtils::GetByteFromString(std::string_view s) { return NumberOr<uint8_t>(s, 0); }
int8_t GameUtils::GetSbyteFromString(std::string_view s) { return NumberOr<int8_t>(s, -1); }
int16_t GameUtils::GetShortFromString(std::string_view s) { return NumberOr<int16_t>(s, -1); }
int32_t GameUtils::GetIntFromString(std::string_view s) { return NumberOr<int32_t>(s, -1); }
int64_t GameUtils::GetLongFromString(std::string_view s) { return NumberOr<int64_t>(s, -1); }
float GameUtils::GetFloatFromString(std::string_view s) { return NumberOr<float>(s, -1.0f); }
double GameUtils::GetDoubleFromString(std::string_view s) { return NumberOr<double>(s, -1.0); }
uint32_t GameUtils::GetUIntFromString(std::string_view s) { return NumberOr<uint32_t>(s, 0); }
uint32_t GameUtils::GetUInt32FromString(std::string_view s) { return NumberOr<uint32_t>(s, 0); }
uint16_t GameUtils::GetUInt16FromString(std::string_view s) { return NumberOr<uint16_t>(s, 0); }
uint64_t GameUtils::GetUInt64FromString(std::string_view s) { return NumberOr<uint64_t>(s, 0); }

bool GameUtils::GetBoolFromString(std::string_view s) {
    // Blanks around the word are trimmed first, so " True " is true.
    s = hx::text::Trim(s);
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        // Only a is lowered, so b must be passed in lower case. The cast to unsigned char is
        // needed because tolower is undefined for negative values, which non-ASCII bytes can be.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    return equalsIgnoringCase(s, "true");
}

char16_t GameUtils::GetCharFromString(std::string_view s) {
    if (s.empty()) return 0;
    size_t end = 0;
    // Next moves end past the character it decodes, so end is then the byte length of the first
    // character. "ab" stops at 1 of 2 bytes and is rejected below as more than one character.
    const char32_t cp = hx::utf8::Next(s, end);
    // Malformed bytes decode one at a time; a real U+FFFD takes three. Four-byte sequences are two
    // UTF-16 characters.
    const bool malformed = cp == 0xFFFD && end == 1;
    if (malformed || end != s.size() || end > 3 || cp > 0xFFFF) return 0;
    return static_cast<char16_t>(cp);
}

// ---- Time and dates ----

std::tm GameUtils::GetTicksByJaveTime(int64_t javaLongTimes) {
    // Integer division truncates towards zero: -1500 ms gives -1, and the remainder of -500 then
    // lowers it to -2.
    int64_t seconds = javaLongTimes / 1000;
    if (javaLongTimes % 1000 < 0) --seconds;  // floor, for instants before 1970
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, whose shared buffer a later
    // call could overwrite.
    localtime_r(&t, &local);
    return local;
}

std::chrono::seconds GameUtils::GetTimeSpanByJavaTime(uint32_t javaLongTimes) {
    // The value counts whole seconds here, not milliseconds: 3661 is split into 1 hour, 1 minute
    // and 1 second.
    const int64_t s = javaLongTimes;
    return std::chrono::hours(s / 3600) + std::chrono::minutes((s % 3600) / 60) + std::chrono::seconds(s % 60);
}

std::chrono::seconds GameUtils::GetTimeSpanByJavaTime(int32_t javaLongTimes) {
    // The clamp must come before the cast, since -1 converted to unsigned would be 4294967295
    // seconds.
    return GetTimeSpanByJavaTime(static_cast<uint32_t>(std::max(javaLongTimes, 0)));
}

std::string GameUtils::GetTimeStringByJavaTime(int64_t javaLongTImes, bool longOrShort) {
    const std::tm t = GetTicksByJaveTime(javaLongTImes);
    // std::tm counts years from 1900 and months from 0, so 121 and 2 stand for March 2021. The
    // padding zero and the number are passed as separate arguments, hence two placeholders per
    // field.
    const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
    if (longOrShort)
        return Format(
            "{0}-{1}{2}-{3}{4} {5}{6}:{7}{8}",
            {std::to_string(year), ZeroBelowTen(month), std::to_string(month), ZeroBelowTen(day), std::to_string(day),
             ZeroBelowTen(t.tm_hour), std::to_string(t.tm_hour), ZeroBelowTen(t.tm_min), std::to_string(t.tm_min)});
    return Format("{0}{1}-{2}{3}-{4}", {ZeroBelowTen(month), std::to_string(month), ZeroBelowTen(day),
                                        std::to_string(day), std::to_string(year)});
}

std::string GameUtils::GetTimeFormatString(int32_t totalTime, const std::string& format, int32_t showNum) {
    // A full day passes three arguments whatever showNum is, so a "{0}:{1}" format shows 24:00.
    // The arithmetic below would show 00:00 for showNum 2.
    if (totalTime == 86400) return Format(format, {"24", "00", "00"});
    const int hours = totalTime / 3600;
    // Whole hours are taken out of the minutes: 3725 gives 1, 62 - 60 = 2 and 5. With showNum 2
    // the hours are simply dropped, leaving 02 and 05.
    const int minutes = totalTime / 60 - hours * 60;
    const int seconds = totalTime % 60;
    switch (showNum) {
        case 1: return Format(format, {TwoDigits(seconds)});
        case 2: return Format(format, {TwoDigits(minutes), TwoDigits(seconds)});
        case 3: return Format(format, {TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)});
        default: return "";
    }
}

void GameUtils::ConvertSceontToFormatString(hx::Text* txt, int32_t totaTime, const std::string& format,
                                            int32_t showNum) {
    if (txt) txt->SetText(GetTimeFormatString(totaTime, format, showNum));
}

std::string GameUtils::Format(std::string_view format, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            size_t index = 0;
            if (close != std::string_view::npos && close > i + 1) {
                const auto r = std::from_chars(format.data() + i + 1, format.data() + close, index);
                // The digits must fill the braces completely and name an existing argument;
                // "{1x}", or "{5}" with two arguments, is copied as it stands. There is no escape
                // for braces, so "{{0}}" yields the argument inside one pair.
                if (r.ec == std::errc() && r.ptr == format.data() + close && index < args.size()) {
                    out += *(args.begin() + index);
                    // Jumps to the closing brace, which the loop's increment then passes. Inserted
                    // text is not scanned again, so braces in an argument stay literal.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

// ---- Texts and lists ----

std::vector<int32_t> GameUtils::GetStringToList(std::string_view str) {
    std::vector<int32_t> list;
    while (!str.empty()) {
        const size_t semicolon = str.find(';');
        // When no semicolon is left, the position is npos and substr takes the rest. "1;;2;"
        // yields 1 and 2: the empty middle piece is skipped, and the text is used up after the
        // last semicolon.
        const std::string_view piece = str.substr(0, semicolon);
        if (!piece.empty()) {
            const std::optional<int32_t> value = hx::text::ParseNumber<int32_t>(piece);
            if (!value)
                throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(piece) + "\"");
            list.push_back(*value);
        }
        if (semicolon == std::string_view::npos) break;
        str.remove_prefix(semicolon + 1);
    }
    return list;
}

std::string GameUtils::GetStringWithNewLine(const std::string& msg, const std::string& zhanweifu) {
    // An empty placeholder would match at every position without moving forward, and the loop
    // below would never end.
    if (msg.empty() || zhanweifu.empty()) return msg;
    std::string out;
    size_t from = 0;
    for (size_t at; (at = msg.find(zhanweifu, from)) != std::string::npos; from = at + zhanweifu.size())
        out.append(msg, from, at - from).push_back('\n');
    // Adds what follows the last placeholder, or the whole message when none was found.
    return out.append(msg, from, std::string::npos);
}

std::string GameUtils::SetTextLinefeed(const std::string& rawStr) { return GetStringWithNewLine(rawStr, "\\n"); }

std::mt19937& GameUtils::Random() {
    // All callers advance this one sequence, so an extra draw anywhere changes the later results
    // of GetRandom and the other users.
    static std::mt19937 generator;  // default seed: runs repeat
    return generator;
}
