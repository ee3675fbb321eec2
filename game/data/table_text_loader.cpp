#include "data/table_text_loader.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Reads through the engine's asynchronous loader and reports at the end of the frame in which the request
// completes (always a later frame than the call).
void LoadTableText(const std::string& path, TableTextLoaded done) {
    hx::Engine* engine = hx::Engine::current();
    if (!engine) {
        hx::Log::Error("加载本地资源出错" + path);
        done(path, {});
        return;
    }
    hx::Assets* assets = hx::Assets::current();
    std::shared_ptr<hx::AssetRequest> request = assets ? assets->LoadAsync(path, hx::AssetType::Text, false) : nullptr;
    auto hook = std::make_shared<int>(0);
    const int64_t issued = hx::Time::frameCount();
    *hook = engine->AddHook(hx::Phase::EndOfFrame, [engine, request, path, done, hook, issued] {
        if (request ? !request->done : hx::Time::frameCount() <= issued) return;
        engine->RemoveHook(*hook);
        const hx::AssetPtr asset = request ? request->asset : hx::AssetPtr{};
        if (!hx::HasAsset(asset)) hx::Log::Error("加载本地资源出错" + path);
        done(path, asset);
    });
}
