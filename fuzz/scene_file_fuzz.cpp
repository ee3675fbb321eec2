// libFuzzer target: any bytes as a scene or template file, built into a store scene the way the loader
// builds one. Every template instance names one small template that is always there, so instances, their
// placement members and references into them are reached too.
#include <cstddef>
#include <cstdint>

#include "engine/assets/json_values.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static hx::Scene store(false);
    static hx::GameObject* part = [] {
        hx::GameObject* root = store.CreateObject("Part");
        store.CreateObject("Child", root->transform());
        root->SetActive(false);
        return root;
    }();
    hx::assets::Json doc;
    std::string error;
    if (!hx::assets::ParseJson(fuzz::AsText(data, size), doc, error)) return 0;
    hx::GameObject* holder = store.CreateObject("Fuzz");
    holder->SetActive(false);
    const hx::assets::TemplateLoader loadTemplate = [](std::string_view path, std::string& why) -> hx::GameObject* {
        if (path == "Model/Part") return part;
        why = "there is no template at that path";
        return nullptr;
    };
    hx::assets::BuildBudget budget;
    hx::assets::BuildSceneFile(store, *holder, "Fuzz", doc, loadTemplate, budget);
    store.DestroyImmediate(holder);
    return 0;
}
