/*
 * Turns extension-less resource paths under one root folder into typed assets, reading each file
 * at its first request and answering from a cache afterwards. Text, textures, sounds, materials
 * and meshes share one path through LoadShared: cache, remembered failures, lookup, bounded read,
 * decode, store. Templates and scenes go through LoadFile instead, which builds the file once
 * under an inactive holder object in store_; TemplateRoot hands out the first root below it, and
 * LoadSceneInto copies all the roots into a scene. Failures are remembered with the file's write
 * time, so a broken resource is retried only once its file changes or it is released. Asynchronous
 * requests wait in a queue that the hook added by InstallAssets completes in a later frame.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <map>

#include "engine/assets/decoders.h"
#include "engine/assets/json_values.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace hx {
namespace {

constexpr size_t kMaxTemplateNesting = 32;  // template instances inside template instances

const char* TypeWord(AssetType type) {
    switch (type) {
        case AssetType::Text: return "text";
        case AssetType::Texture: return "texture";
        case AssetType::AudioClip: return "audio clip";
        case AssetType::Template: return "template";
        case AssetType::Material: return "material";
        case AssetType::Mesh: return "mesh";
    }
    return "asset";
}

// Tried in this order, and the first file found wins: with both a.json and a.txt present, text "a"
// is a.json. The first entry is also the extension FileToWrite gives a new file, so the list of
// each type must not be empty.
std::vector<const char*> Extensions(AssetType type) {
    switch (type) {
        case AssetType::Text: return {".json", ".txt"};
        case AssetType::Texture: return {".png"};
        case AssetType::AudioClip: return {".wav"};
        case AssetType::Template: return {".prefab.json"};
        case AssetType::Material: return {".mat.json"};
        case AssetType::Mesh: return {".obj"};
    }
    return {};
}

uint64_t MaxFileBytes(AssetType type) {
    switch (type) {
        case AssetType::Text: return assets::kMaxTextFileBytes;
        case AssetType::Texture: return assets::kMaxTextureFileBytes;
        case AssetType::AudioClip: return assets::kMaxSoundFileBytes;
        case AssetType::Template: return assets::kMaxSceneFileBytes;
        case AssetType::Material: return assets::kMaxMaterialFileBytes;
        case AssetType::Mesh: return assets::kMaxMeshFileBytes;
    }
    return 0;
}

// Paths are quoted in messages; control characters (a NUL above all) are shown escaped.
std::string Printable(std::string_view path) {
    std::string out;
    for (char ch : path) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative there
        // and be escaped as a control character. A newline (0x0a) comes out as \x0a.
        if (static_cast<unsigned char>(ch) < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[(ch >> 4) & 0xf];
            out += hex[ch & 0xf];
        } else {
            out += ch;
        }
    }
    return out;
}

void LoaderError(std::string_view path, const std::string& message) { Log::Error(std::string(path) + ": " + message); }

}  // namespace

namespace assets {
std::string AssetName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace assets

// A typed alternative that holds an empty pointer or reference counts as no asset, just like
// monostate.
bool HasAsset(const AssetPtr& asset) {
    return std::visit(
        [](const auto& a) -> bool {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, std::monostate>)
                return false;
            else
                return static_cast<bool>(a);
        },
        asset);
}

struct Assets::Impl {
    // The type is part of the key because one path can name several resources, such as a texture
    // and a material. Template entries refer to a root object below a holder in `files`; the other
    // types own their asset by shared pointer.
    std::map<std::pair<AssetType, std::string>, AssetPtr> cache;
    // Each built scene or template file: an inactive holder in the store whose children are the file's roots.
    std::map<std::string, Ref<GameObject>> files;
    std::vector<std::shared_ptr<AssetRequest>> pending;
    std::vector<std::string> building;  // files being built, outermost first
    assets::BuildBudget budget;         // of the load being built
    // Resources that failed, with the file's state then: asked again unchanged, they fail without a new
    // line (a broken mesh shared by many blocks is reported once). A file that appears or changes is read.
    struct Failure {
        std::optional<std::filesystem::file_time_type> stamp;  // none: there was no file
        std::string why;
    };
    std::map<std::pair<AssetType, std::string>, Failure> failed;
    Engine* engine = nullptr;
    // 0 means that no hook was added, which the destructor checks before removing it.
    int hook = 0;
};

namespace {
// No file and an unreadable write time both give nullopt, so the two compare equal in
// KnownFailure.
std::optional<std::filesystem::file_time_type> StampOf(const std::optional<std::filesystem::path>& file) {
    if (!file) return std::nullopt;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(*file, ec);
    if (ec) return std::nullopt;
    return stamp;
}
}  // namespace

// Returns the remembered reason while the file's state is unchanged, or null when the caller
// should try to load. A missing file stays nullopt on both sides and so remains a known failure;
// once it appears, the stamps differ and the entry is dropped. The pointer leads into the map, so
// copy the text before anything can erase or replace the entry.
const std::string* Assets::KnownFailure(AssetType type, std::string_view path) const {
    auto it = impl_->failed.find({type, std::string(path)});
    if (it == impl_->failed.end()) return nullptr;
    if (StampOf(Find(path, type)) != it->second.stamp) {
        impl_->failed.erase(it);
        return nullptr;
    }
    return &it->second.why;
}

void Assets::NoteFailure(AssetType type, std::string_view path, std::string why) {
    impl_->failed[{type, std::string(path)}] = {StampOf(Find(path, type)), std::move(why)};
}

Assets::Assets(std::filesystem::path root) : root_(std::move(root)), impl_(std::make_unique<Impl>()) {}

Assets::~Assets() {
    // An instance not set up by InstallAssets has no engine and skips this. Otherwise the raw
    // pointer is used here, so the engine must still be able to remove hooks when this object is
    // destroyed.
    if (impl_->engine && impl_->hook) impl_->engine->RemoveHook(impl_->hook);
}

Assets* Assets::current() {
    Engine* engine = Engine::current();
    return engine ? engine->Service<Assets>() : nullptr;
}

// Judges the text alone and does not touch the disk. `reason` may be null and is written only on
// refusal. "Scene/Main" passes, while "/Scene", "a//b" and "a/../b" are refused.
bool Assets::IsSafePath(std::string_view path, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (path.empty()) return refuse("the path is empty");
    if (path.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
    if (path.find('\\') != std::string_view::npos) return refuse("the path holds a backslash");
    if (path.front() == '/') return refuse("the path is absolute");
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // The last segment is checked before the loop ends. For "a/" the second round starts at
        // the end of the string, where substr gives an empty view, so a trailing slash is refused
        // here too.
        if (segment.empty()) return refuse("the path has an empty segment");
        if (segment == "..") return refuse("the path has a \"..\" segment");
        if (segment == ".") return refuse("the path has a \".\" segment");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {
std::optional<std::filesystem::path> FindUnder(const std::filesystem::path& root, std::string_view path,
                                               AssetType type) {
    if (!Assets::IsSafePath(path)) return std::nullopt;
    for (const char* ext : Extensions(type)) {
        // The extension is appended as text, not swapped in, so a dot in the name survives:
        // texture "a.b" looks for a.b.png.
        std::filesystem::path file = root / (std::string(path) + ext);
        // Anything but a folder is found, so that a device or FIFO in a resource's place is refused by name.
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(file, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return file;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> Assets::Find(std::string_view path, AssetType type) const {
    return FindUnder(root_, path, type);
}

std::optional<std::filesystem::path> Assets::FileToWrite(const std::filesystem::path& root, std::string_view path,
                                                         AssetType type) {
    if (!IsSafePath(path)) return std::nullopt;
    // An existing file keeps its extension: text "a" stored as a.txt is written back there. A new
    // a.json beside it would be found first by later loads and hide a.txt.
    if (auto found = FindUnder(root, path, type)) return found;
    return root / (std::string(path) + Extensions(type).front());
}

// The reporting counterpart of Find: it logs why a path was refused or that nothing was found,
// where Find returns nullopt silently.
std::optional<std::filesystem::path> Assets::Resolve(std::string_view path, AssetType type) const {
    std::string reason;
    if (!IsSafePath(path, &reason)) {
        Log::Error("Assets: refused resource path \"" + Printable(path) + "\": " + reason);
        return std::nullopt;
    }
    auto file = Find(path, type);
    if (!file) Log::Error("Assets: no " + std::string(TypeWord(type)) + " at \"" + Printable(path) + "\"");
    return file;
}

// Where a path fits several types, the earliest in this list wins: x.png beside x.txt gives
// Texture. Only the file's presence is tested; nothing is read or logged.
std::optional<AssetType> Assets::Probe(std::string_view path) const {
    for (AssetType type : {AssetType::Template, AssetType::Texture, AssetType::AudioClip, AssetType::Material,
                           AssetType::Mesh, AssetType::Text})
        if (Find(path, type)) return type;
    return std::nullopt;
}

namespace {
template <class T>
std::shared_ptr<T> CachedAs(const std::map<std::pair<AssetType, std::string>, AssetPtr>& cache, AssetType type,
                            std::string_view path) {
    auto it = cache.find({type, std::string(path)});
    if (it == cache.end()) return nullptr;
    if (auto* p = std::get_if<std::shared_ptr<T>>(&it->second)) return *p;
    return nullptr;
}
}  // namespace

// The cache is asked first, without looking at the disk, so an edit to a file already loaded shows
// only after Release. A known failure returns null without a new log line. `decode` receives the
// bytes and an error string, and a null result is what marks failure.
template <class T, class Decode>
std::shared_ptr<T> Assets::LoadShared(AssetType type, std::string_view path, Decode&& decode) {
    if (auto hit = CachedAs<T>(impl_->cache, type, path)) return hit;
    if (KnownFailure(type, path)) return nullptr;
    auto file = Resolve(path, type);
    if (!file) {
        NoteFailure(type, path, "missing");
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (std::string why; !ReadBoundedFile(*file, MaxFileBytes(type), bytes, why)) {
        LoaderError(path, file->string() + ": " + why);
        NoteFailure(type, path, "unreadable");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<T> asset = decode(std::move(bytes), error);
    // The error text and the result are judged apart: an asset returned together with a message is
    // logged, yet still cached and handed out.
    if (!error.empty()) LoaderError(path, error);
    if (!asset) {
        NoteFailure(type, path, "undecodable");
        return nullptr;
    }
    // The entry is looked up afresh here because decoding a material can itself load textures and
    // add to the same map.
    impl_->cache[{type, std::string(path)}] = asset;
    return asset;
}

namespace {
// The view borrows the vector's bytes, so the vector must outlive every use of it.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

std::shared_ptr<TextAsset> Assets::LoadText(std::string_view path) {
    return LoadShared<TextAsset>(AssetType::Text, path, [&](std::vector<uint8_t> bytes, std::string&) {
        auto text = std::make_shared<TextAsset>();
        text->name = assets::AssetName(path);
        // The bytes are copied as they are, with no check of their encoding; an empty file gives
        // an empty text, not a failure.
        text->text.assign(bytes.begin(), bytes.end());
        return text;
    });
}

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) {
    // This shares its cache key with the textures LoadMaterial fetches. If a material asked first,
    // the texture returned here is the one made by PendingPng, not a fresh decode.
    return LoadShared<Texture>(AssetType::Texture, path, [&](std::vector<uint8_t> bytes, std::string& error) {
        return assets::DecodePng(bytes, path, error);
    });
}

std::shared_ptr<AudioClip> Assets::LoadAudioClip(std::string_view path) {
    return LoadShared<AudioClip>(AssetType::AudioClip, path, [&](std::vector<uint8_t> bytes, std::string& error) {
        return assets::DecodeWav(std::move(bytes), path, error);
    });
}

std::shared_ptr<Material> Assets::LoadMaterial(std::string_view path) {
    // A missing texture is reported once, by the material, so look it up quietly. Its pixels are decoded at
    // its first draw: the blocks' templates carry textures that each level replaces before drawing them.
    auto loadTexture = [this](std::string_view texPath) -> std::shared_ptr<Texture> {
        // Find logs nothing and records no failure, so a later direct LoadTexture of the same
        // missing path still writes its own line.
        if (!Find(texPath, AssetType::Texture)) return nullptr;
        return LoadShared<Texture>(AssetType::Texture, texPath, [&](std::vector<uint8_t> bytes, std::string& error) {
            return assets::PendingPng(std::move(bytes), texPath, error);
        });
    };
    return LoadShared<Material>(AssetType::Material, path, [&](std::vector<uint8_t> bytes, std::string& error) {
        return assets::ParseMaterial(AsText(bytes), path, loadTexture, error);
    });
}

std::shared_ptr<Mesh> Assets::LoadMesh(std::string_view path) {
    return LoadShared<Mesh>(AssetType::Mesh, path, [&](std::vector<uint8_t> bytes, std::string& error) {
        return assets::ParseObj(AsText(bytes), path, error);
    });
}

// Returns the shared template object itself, standing in store_ below its inactive holder, not a
// copy. It lasts until the template is released, so callers should not keep the raw pointer beyond
// that.
GameObject* Assets::LoadTemplate(std::string_view path) {
    std::string why;
    return TemplateRoot(path, false, why);
}

// With `quiet` set, a missing file or an empty template is told only through `why`, for the
// including file to report. Read, parse and build errors are logged by LoadFile either way. A
// cached reference that has become empty falls through to LoadFile.
GameObject* Assets::TemplateRoot(std::string_view path, bool quiet, std::string& why) {
    if (auto it = impl_->cache.find({AssetType::Template, std::string(path)}); it != impl_->cache.end())
        if (auto* ref = std::get_if<Ref<GameObject>>(&it->second); ref && *ref) return ref->get();
    GameObject* holder = LoadFile(path, quiet, why);
    if (!holder) return nullptr;
    const auto& roots = holder->transform()->children();
    if (roots.empty()) {
        why = "the template has no root object";
        if (!quiet) LoaderError(path, why);
        return nullptr;
    }
    if (roots.size() > 1 && !quiet)
        LoaderError(
            path, "a template has one root object; " + std::to_string(roots.size()) + " found, the first one is used");
    GameObject* root = roots.front()->gameObject();
    impl_->cache[{AssetType::Template, std::string(path)}] = Ref<GameObject>(root);
    return root;
}

// Returns the inactive holder whose children are the file's roots, building it at the first
// request. It is re-entered through loadTemplate when a file contains template instances, and
// `building` then lists the files still open. The cycle and depth refusals are not recorded as
// failures because they depend on who is asking: the same file may load well from elsewhere.
GameObject* Assets::LoadFile(std::string_view path, bool quiet, std::string& why) {
    Impl& impl = *impl_;
    const std::string key(path);
    if (auto it = impl.files.find(key); it != impl.files.end()) {
        if (it->second) return it->second.get();
        // The holder object is gone although its entry remained, so drop the entry and build the
        // file again.
        impl.files.erase(it);
    }
    // If A holds an instance of B and B one of A, `building` is [A, B] when A is asked for again,
    // and the message reads "it instantiates itself (A → B → A)". Without this check the recursion
    // would go on until the depth limit.
    if (std::find(impl.building.begin(), impl.building.end(), key) != impl.building.end()) {
        why = "it instantiates itself (";
        for (const std::string& b : impl.building) why += b + " → ";
        why += key + ")";
        return nullptr;
    }
    // The outermost file counts too: with 32 files open, the request for a 33rd is refused.
    if (impl.building.size() >= kMaxTemplateNesting) {
        why = "template instances are nested more than " + std::to_string(kMaxTemplateNesting) + " deep";
        return nullptr;
    }
    if (const std::string* known = KnownFailure(AssetType::Template, key)) {
        why = *known;
        return nullptr;
    }
    auto file = quiet ? Find(path, AssetType::Template) : Resolve(path, AssetType::Template);
    auto failed = [&](std::string reason) {
        why = reason;
        // A missing file asked quietly has not been reported: a later loud request still writes its line.
        if (file || !quiet) NoteFailure(AssetType::Template, key, std::move(reason));
        return nullptr;
    };
    if (!file) return failed("there is no template at that path");
    std::vector<uint8_t> bytes;
    if (std::string unread; !ReadBoundedFile(*file, assets::kMaxSceneFileBytes, bytes, unread)) {
        LoaderError(path, file->string() + ": " + unread);
        return failed("the file cannot be read");
    }
    assets::Json doc;
    std::string error;
    if (!assets::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), doc, error)) {
        LoaderError(path, error);
        return failed("the file is not readable JSON");
    }
    GameObject* holder = store_.CreateObject(key);
    // Deactivated before the build, so that the file's objects are added below an inactive parent.
    holder->SetActive(false);
    Ref<GameObject> holderRef(holder);
    // Instances inside a file name their template quietly: the including file reports the failure.
    assets::TemplateLoader loadTemplate = [this](std::string_view inner, std::string& innerWhy) {
        return TemplateRoot(inner, true, innerWhy);
    };
    // Only the outermost file resets the budget, so everything it pulls in draws on the same one;
    // a reset in a nested call would start the count anew for each instance.
    if (impl.building.empty()) impl.budget = {0, false, &impl.building};  // a new load
    impl.building.push_back(key);
    bool built = false;
    // An exception must not skip the pop_back below: a key left in `building` would make the next
    // load of this file look like a cycle.
    try {
        built = assets::BuildSceneFile(store_, *holder, key, doc, loadTemplate, impl.budget);
    } catch (const std::exception& e) {
        LoaderError(path, std::string("building the file failed: ") + e.what());
    }
    impl.building.pop_back();
    if (!built) {
        // A failed build may have left some objects behind; they go with their holder.
        store_.DestroyImmediate(holderRef.get());
        return failed("the file is not a scene file");
    }
    // Entered only after success, so `files` does not offer a half-built holder. Nested loads may
    // have added entries meanwhile, hence a fresh lookup by key.
    impl.files[key] = holderRef;
    return holderRef.get();
}

namespace {
// Failures are monostate, never a typed null.
template <class T>
AssetPtr Held(std::shared_ptr<T> p) {
    return p ? AssetPtr(std::move(p)) : AssetPtr();
}
}  // namespace

AssetPtr Assets::Load(std::string_view path, AssetType type) {
    switch (type) {
        case AssetType::Text: return Held(LoadText(path));
        case AssetType::Texture: return Held(LoadTexture(path));
        case AssetType::AudioClip: return Held(LoadAudioClip(path));
        case AssetType::Template: {
            GameObject* root = LoadTemplate(path);
            return root ? AssetPtr(Ref<GameObject>(root)) : AssetPtr();
        }
        case AssetType::Material: return Held(LoadMaterial(path));
        case AssetType::Mesh: return Held(LoadMesh(path));
    }
    return {};
}

// Nothing is read here. The caller keeps the request and watches `done`; with `reportMissing`
// false, a path without a file completes with an empty asset and no log line.
std::shared_ptr<AssetRequest> Assets::LoadAsync(std::string_view path, AssetType type, bool reportMissing) {
    auto request = std::make_shared<AssetRequest>();
    request->path = std::string(path);
    request->type = type;
    request->issuedFrame = Time::frameCount();
    request->reportMissing = reportMissing;
    impl_->pending.push_back(request);
    return request;
}

size_t Assets::pendingCount() const { return impl_->pending.size(); }

// Completes only requests from earlier frames: one issued in frame 10 is loaded in frame 11 at the
// earliest, even if this runs again within frame 10.
void Assets::CompletePending() {
    if (impl_->pending.empty()) return;
    const int64_t frame = Time::frameCount();
    // Due requests are moved out of the queue before any is loaded, so a LoadAsync made during a
    // load can append to `pending` without upsetting an iteration over it.
    std::vector<std::shared_ptr<AssetRequest>> due;
    auto& pending = impl_->pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->issuedFrame < frame) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : due) {
        // The load runs to its end right here, within the frame. A file that exists but is broken
        // is logged whatever `reportMissing` says, and `done` is set after a failure too, so the
        // asset must be checked as well.
        if (r->reportMissing || Find(r->path, r->type)) r->asset = Load(r->path, r->type);
        r->done = true;
    }
}

// Forgets the failure along with the asset, so the next load tries the disk and reports anew.
// Shared assets live on while others hold them, but a template's objects are destroyed at once
// with their holder, which ends every pointer to its root.
void Assets::Release(std::string_view path, AssetType type) {
    const std::string key(path);
    impl_->cache.erase({type, key});
    impl_->failed.erase({type, key});
    if (type != AssetType::Template) return;
    if (auto it = impl_->files.find(key); it != impl_->files.end()) {
        if (GameObject* holder = it->second.get()) store_.DestroyImmediate(holder);
        impl_->files.erase(it);
    }
}

// Finds the entry by identity, not content: the same alternative holding the same pointer. An
// asset that is not in the cache is left alone.
void Assets::ReleaseAsset(const AssetPtr& asset) {
    if (!HasAsset(asset)) return;
    for (auto it = impl_->cache.begin(); it != impl_->cache.end(); ++it) {
        const bool same = std::visit(
            [&](const auto& held) -> bool {
                using A = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<A, std::monostate>)
                    return false;
                else if (const auto* other = std::get_if<A>(&asset))
                    return held.get() == other->get();
                else
                    return false;
            },
            it->second);
        if (same) {
            // Copied by value on purpose: Release erases the entry `it` points to, so references
            // into it would dangle. The return follows because the iterator is no longer valid.
            const auto [type, path] = it->first;
            Release(path, type);
            return;
        }
    }
}

// Queued requests are kept; they load their files afresh when they fall due.
void Assets::ReleaseAll() {
    impl_->cache.clear();
    impl_->failed.clear();
    for (auto& [path, holder] : impl_->files)
        if (GameObject* h = holder.get()) store_.DestroyImmediate(h);
    impl_->files.clear();
}

// Does not touch the disk. A file loaded only by LoadSceneInto is held in `files`, not in the
// cache, so it is not reported here as a cached template.
bool Assets::IsCached(std::string_view path, AssetType type) const {
    auto it = impl_->cache.find({type, std::string(path)});
    return it != impl_->cache.end() && HasAsset(it->second);
}

// Returns false when the file cannot be loaded, leaving the scene as it was. The built holder is
// kept, so placing the same file again only copies it. `placed`, when given, has the new roots
// appended in file order.
bool Assets::LoadSceneInto(Scene& scene, std::string_view path, std::vector<GameObject*>* placed) {
    std::string why;
    GameObject* holder = LoadFile(path, false, why);
    if (!holder) return false;
    // Copy the whole file at once so that references between its roots point into the copy; the holder is
    // inactive, so nothing wakes until every root stands in its place.
    GameObject* copy = scene.Instantiate(*holder, nullptr, true);
    std::vector<std::pair<GameObject*, bool>> roots;
    // Walks a copy of the child list, because SetParent takes each root out of the original one
    // during the loop.
    for (Transform* t : std::vector<Transform*>(copy->transform()->children())) {
        GameObject* go = t->gameObject();
        roots.emplace_back(go, go->activeSelf());
        // Switched off before it leaves the inactive copy; otherwise an active root would wake as
        // soon as it is detached, while its siblings are not yet in place. Its own state is noted
        // first and given back below, so a root saved as inactive stays so.
        go->SetActive(false);
        t->SetParent(nullptr, false);
    }
    // All roots have been detached by now, so only the empty shell is destroyed.
    scene.DestroyImmediate(copy);
    for (auto& [go, active] : roots) go->SetActive(active);
    if (placed)
        for (const auto& [go, active] : roots) placed->push_back(go);
    return true;
}

Assets& InstallAssets(Engine& engine, std::filesystem::path root) {
    auto assets = std::make_shared<Assets>(std::move(root));
    // The hook holds a weak reference because a shared one would keep the Assets alive through the
    // engine's hook list, and the destructor that removes the hook would not run.
    std::weak_ptr<Assets> weak = assets;
    // Completing at the start of a frame lets routines waiting on a request resume in that same frame.
    assets->impl_->engine = &engine;
    assets->impl_->hook = engine.AddHook(
        Phase::Input,
        [weak] {
            if (auto a = weak.lock()) a->CompletePending();
        },
        -1000);
    return *engine.SetService(std::move(assets));
}

}  // namespace hx
