/*
 * Turns the running game into JSON and gathers the log lines that go with it. An instance is a log
 * sink from construction to destruction: Write appends lines under a mutex and Make moves them
 * into the dump, so a line appears in one dump only. Number and Vector give clock times and
 * positions a steady text, and ordered_json keeps keys in the order they are written. The static
 * helpers need no instance, which lets the arena's dump use them too.
 */
#include "app/automation_dump.h"

#include <cmath>

#include "app/automation_arena.h"
#include "core/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/save_store.h"
#include "engine/render/camera.h"
#include "engine/ui/automation.h"
#include "engine/ui/ui_system.h"
#include "puzzle/camera_manager.h"

namespace {

double Num(double v) { return AutomationDump::Number(v); }
nlohmann::ordered_json Vec(const glm::vec3& v) { return AutomationDump::Vector(v); }

// Lists the parent first, then each child's whole subtree before the next sibling. The list is
// flat; the path in each entry shows the nesting.
void AddTree(nlohmann::ordered_json& list, const hx::GameObject& go) {
    list.push_back(AutomationDump::ObjectJson(go));
    for (const hx::Transform* child : go.transform()->children()) AddTree(list, *child->gameObject());
}

const char* Prefix(hx::LogLevel level) {
    switch (level) {
        case hx::LogLevel::Warning: return "warning: ";
        case hx::LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

// Floats are written rounded to 5 decimals so that 0.58f reads 0.58 (and never as -0).
double AutomationDump::Number(double v) {
    // 0.58f widens to about 0.57999998; times 1e5 that is 57999.998, which rounds to 58000 and
    // divides back to 0.58.
    const double r = std::round(v * 1e5) / 1e5;
    // A value such as -0.000001 rounds to -0.0, which compares equal to 0.0 and is replaced by the
    // plain zero.
    return r == 0.0 ? 0.0 : r;
}

nlohmann::ordered_json AutomationDump::Vector(const glm::vec3& v) { return {Number(v.x), Number(v.y), Number(v.z)}; }

AutomationDump::AutomationDump() { hx::Log::AddSink(this); }

// The log holds a bare pointer to this object, so it has to let go before the mutex and the lines
// are destroyed.
AutomationDump::~AutomationDump() { hx::Log::RemoveSink(this); }

void AutomationDump::Write(const hx::LogEntry& entry) {
    std::lock_guard lock(mutex_);
    lines_.push_back(Prefix(entry.level) + entry.text);
}

nlohmann::ordered_json AutomationDump::GameDataJson() {
    const GameData& d = *GameData::instance();
    return {
        {"IsStartGame", d.IsStartGame},
        {"isMoveState", d.isMoveState},
        {"moveCount", d.moveCount},
        {"sceneId", d.sceneId},
        {"sceneMaxId", d.sceneMaxId},
        {"HintCount", d.HintCount},
        {"isHint", d.isHint},
        {"zhendongState", d.zhendongState},
        {"xinshouYindaoBushu", d.xinshouYindaoBushu},
        {"OperationSteps", d.OperationSteps},
        {"isHelp", d.isHelp},
        {"isLoadAnimationOk", d.isLoadAnimationOk},
        {"isLoadSceneOk", d.isLoadSceneOk},
    };
}

nlohmann::ordered_json AutomationDump::ObjectJson(const hx::GameObject& go) {
    const hx::Transform* t = go.transform();
    nlohmann::ordered_json o = {
        {"path", go.Path()},
        {"active", go.activeSelf()},
        {"activeInHierarchy", go.activeInHierarchy()},
        {"localPosition", Vec(t->localPosition())},
        {"localEulerAngles", Vec(t->localEulerAngles())},
        {"localScale", Vec(t->localScale())},
    };
    // UiDumpFields fills a plain json, so its fields are copied over one by one after the fixed
    // ones; a field of the same name would replace the value above.
    nlohmann::json ui = nlohmann::json::object();
    hx::UiDumpFields(go, ui);
    for (const auto& [key, value] : ui.items()) o[key] = value;
    return o;
}

nlohmann::ordered_json AutomationDump::Make(hx::Engine& engine, const hx::GameObject* objects) {
    nlohmann::ordered_json dump;
    dump["frame"] = engine.clock().frameCount();
    dump["presentedFrames"] = engine.presentedFrames();
    dump["time"] = Num(engine.clock().timeAsDouble());
    dump["realTime"] = Num(engine.clock().realtimeAsDouble());
    dump["GameData"] = GameDataJson();
    dump["save"] =
        engine.saveStore() ? nlohmann::ordered_json(engine.saveStore()->DumpAll()) : nlohmann::ordered_json::object();
    // Without a main camera both keys stay in the dump as null, so its shape does not change.
    nlohmann::ordered_json camera = {{"orthographicSize", nullptr}, {"localPosition", nullptr}};
    if (const hx::Camera* main = CameraManager::instance()->MainCamera()) {
        camera["orthographicSize"] = Num(main->orthographicSize);
        camera["localPosition"] = Vec(main->transform()->localPosition());
    }
    dump["camera"] = camera;
    // The control the keyboard or controller focus is on, while it is shown.
    hx::UiSystem* ui = hx::UiSystem::current();
    const hx::GameObject* focused = ui ? ui->focus().focused() : nullptr;
    dump["focus"] = focused ? nlohmann::ordered_json(focused->Path()) : nlohmann::ordered_json(nullptr);
    {
        // Copying and clearing share one lock. With two, a line logged in between would be cleared
        // without ever being dumped.
        std::lock_guard lock(mutex_);
        dump["log"] = lines_;
        lines_.clear();
    }
    if (std::optional<nlohmann::ordered_json> arena = ArenaDumpJson(engine.scene())) dump["arena"] = *arena;
    if (objects) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        AddTree(list, *objects);
        dump["objects"] = list;
    }
    return dump;
}
