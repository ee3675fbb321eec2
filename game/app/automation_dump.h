// AutomationDump: the automation script's `dump`, one JSON object describing the running game — frame and clocks,
// GameData, every save key, the main camera, the log lines since the previous dump, in the combat arena its state
// ("arena"), and, for a scene path, that object and everything under it. It collects the log from the moment it is
// made.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace hx {
class Engine;
class GameObject;
}  // namespace hx

class AutomationDump final : public hx::LogSink {
public:
    AutomationDump();
    ~AutomationDump() override;
    AutomationDump(const AutomationDump&) = delete;
    AutomationDump& operator=(const AutomationDump&) = delete;

    void Write(const hx::LogEntry& entry) override;

    // The dump; with `objects` set, also "objects": that object and its subtree, depth first.
    // Takes the collected log lines.
    nlohmann::ordered_json Make(hx::Engine& engine, const hx::GameObject* objects = nullptr);

    static nlohmann::ordered_json GameDataJson();
    static nlohmann::ordered_json ObjectJson(const hx::GameObject& go);
    // How the dump writes numbers and vectors.
    static double Number(double v);
    static nlohmann::ordered_json Vector(const glm::vec3& v);

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};
