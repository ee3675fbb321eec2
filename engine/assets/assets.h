// Packaged resources by path. A path is relative to the resources folder, "/" between folders, no
// extension; the type asked for picks the file: text (.json, then .txt), texture (.png), audio clip (.wav),
// scene-object template (.prefab.json), material (.mat.json), mesh (.obj). Paths that would leave the
// folder (absolute, "..", ".", backslash, empty segment, NUL) are refused with one error line.
// Shared assets stay cached until released; templates live in a store scene that runs no lifecycle.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/file_read.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/resources.h"

namespace hx {

class Engine;

struct AudioClip {
    std::string name;
    std::vector<uint8_t> wav;  // the whole file, for the audio backend
    int sampleRate = 0;
    int channels = 0;
    float length = 0;      // seconds
    uint32_t backend = 0;  // backend's handle, 0 until loaded
};

struct TextAsset {
    std::string name;
    std::string text;
};

enum class AssetType { Text, Texture, AudioClip, Template, Material, Mesh };

namespace assets {
// The largest file read for each kind: far above the game's own (its largest, a sound, is 1.4 MB), far
// below what would exhaust a phone's memory once decoded. A larger file is refused with one line.
inline constexpr uint64_t kMaxTextFileBytes = 16 * kMiB;  // tables (.json, .txt)
inline constexpr uint64_t kMaxSceneFileBytes = 16 * kMiB;
inline constexpr uint64_t kMaxMaterialFileBytes = 1 * kMiB;
inline constexpr uint64_t kMaxMeshFileBytes = 16 * kMiB;
inline constexpr uint64_t kMaxTextureFileBytes = 16 * kMiB;
inline constexpr uint64_t kMaxSoundFileBytes = 64 * kMiB;
}  // namespace assets

using AssetPtr =
    std::variant<std::monostate, std::shared_ptr<TextAsset>, std::shared_ptr<Texture>, std::shared_ptr<AudioClip>,
                 Ref<GameObject>, std::shared_ptr<Material>, std::shared_ptr<Mesh>>;

// Empty for monostate, a destroyed template, or a null pointer.
bool HasAsset(const AssetPtr& asset);

// An asynchronous request: done in a later frame, never inside the call that made it.
struct AssetRequest {
    std::string path;
    AssetType type;
    bool done = false;
    AssetPtr asset;  // monostate on failure
    bool ok() const { return done && HasAsset(asset); }
    int64_t issuedFrame = 0;  // completes in a frame after this one
    bool reportMissing = true;
};

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    static Assets* current();  // the engine's, if installed
    const std::filesystem::path& root() const { return root_; }

    // Whether a path stays inside the resources folder; `reason` says why not. Writes nothing.
    static bool IsSafePath(std::string_view path, std::string* reason = nullptr);
    // Empty optional and one error line when the path is refused or names nothing.
    std::optional<std::filesystem::path> Resolve(std::string_view path, AssetType type) const;
    // The same without the line.
    std::optional<std::filesystem::path> Find(std::string_view path, AssetType type) const;
    // The file that a load of `path` under `root` reads: the one found, else the first of its kind's names
    // (".json" for a text), so that a file written there is the one the game reads. Nothing for a refused path.
    static std::optional<std::filesystem::path> FileToWrite(const std::filesystem::path& root, std::string_view path,
                                                            AssetType type);
    // The first kind of asset present at `path`, in the order template, texture, audio clip, material, mesh,
    // text (so "Model/Box" names the template even though a mesh of that name exists). Writes nothing.
    std::optional<AssetType> Probe(std::string_view path) const;

    std::shared_ptr<TextAsset> LoadText(std::string_view path);
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    std::shared_ptr<Material> LoadMaterial(std::string_view path);
    std::shared_ptr<Mesh> LoadMesh(std::string_view path);
    // The template's root object (inactive store scene); copy it with Scene::Instantiate.
    GameObject* LoadTemplate(std::string_view path);
    AssetPtr Load(std::string_view path, AssetType type);

    // Completes in a later frame (the engine polls once per frame); await with WaitUntil{[r]{ return r->done; }}.
    // With reportMissing false a refused or absent path completes empty without the loader's line
    // (the caller writes its own); errors inside a file that exists are always written.
    std::shared_ptr<AssetRequest> LoadAsync(std::string_view path, AssetType type, bool reportMissing = true);
    size_t pendingCount() const;
    void Release(std::string_view path, AssetType type);
    // Drops the cache entry that holds this asset, whatever its path; anything else is ignored.
    void ReleaseAsset(const AssetPtr& asset);
    void ReleaseAll();
    bool IsCached(std::string_view path, AssetType type) const;

    // Instantiate every root of a scene file into `scene`; false (with the loader's line) when it cannot.
    // References between the roots point into the copy; components wake once every root is in place. The
    // new roots, in the file's order, go to `roots` when given.
    bool LoadSceneInto(Scene& scene, std::string_view path, std::vector<GameObject*>* roots = nullptr);

    void CompletePending();  // called by the engine once per frame
    Scene& templateStore() { return store_; }

private:
    friend Assets& InstallAssets(Engine& engine, std::filesystem::path root);
    struct Impl;
    // The holder of a built scene or template file; `why` explains a null result to an including file.
    GameObject* LoadFile(std::string_view path, bool quiet, std::string& why);
    GameObject* TemplateRoot(std::string_view path, bool quiet, std::string& why);
    // Cache lookup, file reading and error lines shared by every shared-asset kind; `decode` turns the
    // file's bytes into the asset (or null) and may leave an error text.
    template <class T, class Decode>
    std::shared_ptr<T> LoadShared(AssetType type, std::string_view path, Decode&& decode);
    // The reason of an earlier failure of this resource when its file is as it was then, else null.
    const std::string* KnownFailure(AssetType type, std::string_view path) const;
    void NoteFailure(AssetType type, std::string_view path, std::string why);

    std::filesystem::path root_;
    Scene store_{false};
    std::unique_ptr<Impl> impl_;
};

// Makes the engine's Assets service for `root` and the per-frame hook that completes its requests.
Assets& InstallAssets(Engine& engine, std::filesystem::path root);

}  // namespace hx
