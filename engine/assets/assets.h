// Packaged resources by path. A path is relative to the resources folder, "/" between folders, no
// extension; the type asked for picks the file: text (.json, then .txt), texture (.png), audio clip (.wav),
// scene-object template (.prefab.json), material (.mat.json), mesh (.obj). Paths that would leave the
// folder (absolute, "..", backslash, empty segment) are refused with one error line.
// Shared assets stay cached until released; templates live in a store scene that runs no lifecycle.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/resources.h"

namespace hx {

struct AudioClip {
    std::string name;
    std::vector<uint8_t> wav;  // the whole file, for the audio backend
    int sampleRate = 0;
    int channels = 0;
    float length = 0;          // seconds
    uint32_t backend = 0;      // backend's handle, 0 until loaded
};

struct TextAsset {
    std::string name;
    std::string text;
};

enum class AssetType { Text, Texture, AudioClip, Template, Material, Mesh };

using AssetPtr = std::variant<std::monostate, std::shared_ptr<TextAsset>, std::shared_ptr<Texture>,
                              std::shared_ptr<AudioClip>, Ref<GameObject>, std::shared_ptr<Material>,
                              std::shared_ptr<Mesh>>;

// An asynchronous request: done in a later frame, never inside the call that made it.
struct AssetRequest {
    std::string path;
    AssetType type;
    bool done = false;
    AssetPtr asset;  // monostate on failure
    bool ok() const { return done && asset.index() != 0; }
};

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();

    static Assets* current();  // the engine's, if installed
    const std::filesystem::path& root() const { return root_; }

    // Empty optional and one error line when the path is refused or names nothing.
    static bool IsSafePath(std::string_view path, std::string* reason = nullptr);
    std::optional<std::filesystem::path> Resolve(std::string_view path, AssetType type) const;

    std::shared_ptr<TextAsset> LoadText(std::string_view path);
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    std::shared_ptr<Material> LoadMaterial(std::string_view path);
    std::shared_ptr<Mesh> LoadMesh(std::string_view path);
    // The template's root object (inactive store scene); copy it with Scene::Instantiate.
    GameObject* LoadTemplate(std::string_view path);
    AssetPtr Load(std::string_view path, AssetType type);

    // Completes in a later frame (the engine polls once per frame); await with WaitUntil{[r]{ return r->done; }}.
    std::shared_ptr<AssetRequest> LoadAsync(std::string_view path, AssetType type);
    void Release(std::string_view path, AssetType type);
    void ReleaseAll();

    // Instantiate every root of a scene file into `scene`; false (with the loader's line) when it cannot.
    bool LoadSceneInto(Scene& scene, std::string_view path);

    void CompletePending();  // called by the engine once per frame
    Scene& templateStore() { return store_; }

private:
    struct Impl;
    std::filesystem::path root_;
    Scene store_{false};
    std::unique_ptr<Impl> impl_;
};

// Locating the resources folder: --resources DIR, else next to the executable, else the source tree.
std::filesystem::path FindResourcesFolder(const std::string& overrideDir, const std::filesystem::path& executable,
                                          const std::filesystem::path& sourceTree);

}  // namespace hx
