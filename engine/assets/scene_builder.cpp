/*
 * Turns one parsed scene or template document into live objects under a container, in two passes.
 * The first walks the "objects" array depth first, creates each object, copies template instances
 * and fills plain component fields, while components holding references are put on a pending list.
 * The second runs after the whole tree stands and visits the pending components again, looking up
 * their reference paths from the container's children. Both passes go through the same Fields
 * method of a component, handed a different visitor each time. A budget shared with the other
 * files of the load can end the first pass early.
 */
#include "engine/assets/scene_builder.h"

#include <optional>
#include <set>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace hx::assets {
namespace {

constexpr int kMaxDepth = 64;  // deeper nesting is refused rather than risking the stack
constexpr int kMaxLayer = 31;  // layers are bits of a camera's culling mask

using Report = std::function<void(const std::string& field, const std::string& message)>;

std::string Expected(const char* what, const Json& found) {
    return std::string("expected ") + what + ", found " + JsonKind(found);
}

// As Expected, unless the value is a number (or holds one) too large for the field: then that is said.
std::string Mismatch(const char* what, const Json& found, NumberField field) {
    std::string why = OutOfRange(found, field);
    return why.empty() ? Expected(what, found) : why;
}

// First pass over a component: every plain field from its JSON member; references are only noted.
class JsonFieldReader final : public FieldVisitor {
public:
    // Keeps obj by reference, so the JSON entry must outlive the reader. AddComponent uses one
    // reader per component, because the seen names and the reference flag are gathered over a
    // single Fields call.
    JsonFieldReader(const Json& obj, Report report) : obj_(obj), report_(std::move(report)) {}

    void Visit(const char* name, bool& v) override { Read(name, v, ReadBool, "true or false"); }
    void Visit(const char* name, int& v) override { Read(name, v, ReadInt, "a 32-bit integer", NumberField::Int); }
    void Visit(const char* name, float& v) override { Read(name, v, ReadFloat, "a number", NumberField::Float); }
    void Visit(const char* name, std::string& v) override { Read(name, v, ReadString, "a string"); }
    void Visit(const char* name, glm::vec2& v) override {
        Read(name, v, ReadVec<2>, "an array of 2 numbers", NumberField::Float);
    }
    void Visit(const char* name, glm::vec3& v) override {
        Read(name, v, ReadVec<3>, "an array of 3 numbers", NumberField::Float);
    }
    void Visit(const char* name, glm::vec4& v) override {
        Read(name, v, ReadVec<4>, "an array of 4 numbers", NumberField::Float);
    }
    void Visit(const char* name, std::vector<int>& v) override {
        Read(name, v, ReadList<int, ReadInt>, "an array of integers", NumberField::Int);
    }
    void Visit(const char* name, std::vector<float>& v) override {
        Read(name, v, ReadList<float, ReadFloat>, "an array of numbers", NumberField::Float);
    }
    void Visit(const char* name, std::vector<std::string>& v) override {
        Read(name, v, ReadList<std::string, ReadString>, "an array of strings");
    }
    void VisitRef(const char* name, RefSlot&) override { NoteRef(name); }
    // The count and the slot getter stay unused here: the list is sized and filled by RefResolver,
    // when the targets exist.
    void VisitRefList(const char* name, size_t&, const std::function<RefSlot&(size_t)>&) override { NoteRef(name); }
    using FieldVisitor::Visit;

    // Names the component asked for, whether or not the JSON has them. AddComponent compares the
    // entry's members with this set to find unknown fields, so it is complete only after Fields
    // has run.
    const std::set<std::string>& seen() const { return seen_; }
    bool hasRefs() const { return hasRefs_; }

private:
    template <class T, bool (*Item)(const Json&, T&)>
    static bool ReadList(const Json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        // Items are collected aside and moved over at the end, so one bad element leaves the field
        // as it was: [1, 2, "x"] for a list of integers changes nothing, rather than leaving 1 and
        // 2 behind.
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!Item(j[i], items[i])) return false;
        out = std::move(items);
        return true;
    }

    template <class T, class Fn>
    void Read(const char* name, T& value, Fn&& read, const char* what, std::optional<NumberField> number = {}) {
        seen_.insert(name);
        auto it = obj_.find(name);
        // An absent member is no error and keeps the component's own default. Only a member that
        // is present and cannot be read goes on to the report.
        if (it == obj_.end() || read(*it, value)) return;
        report_(name, number ? Mismatch(what, *it, *number) : Expected(what, *it));
    }

    void NoteRef(const char* name) {
        seen_.insert(name);
        // Only a reference the JSON really contains sets the flag, so components that leave their
        // references out are not visited a second time.
        if (obj_.contains(name)) hasRefs_ = true;
    }

    const Json& obj_;
    Report report_;
    std::set<std::string> seen_;
    bool hasRefs_ = false;
};

// Second pass, once the whole file is built: references by path from a root of the file.
class RefResolver final : public RefOnlyVisitor {
public:
    RefResolver(const Json& obj, const std::vector<GameObject*>& roots, Report report)
        : obj_(obj), roots_(roots), report_(std::move(report)) {}

    void VisitRef(const char* name, RefSlot& slot) override {
        auto it = obj_.find(name);
        // Absent and null differ: an absent member leaves the slot untouched, while null reaches
        // Assign and clears it.
        if (it == obj_.end()) return;
        Assign(*it, slot, name);
    }

    void VisitRefList(const char* name, size_t& count, const std::function<RefSlot&(size_t)>& at) override {
        auto it = obj_.find(name);
        if (it == obj_.end()) return;
        if (!it->is_array()) {
            report_(name, Expected("an array of references", *it));
            return;
        }
        // The list takes the full length of the array before any slot is filled. An element that
        // fails is reported under its index, such as targets[2], and still holds its place, so
        // later elements keep their positions.
        count = it->size();
        for (size_t i = 0; i < count; ++i) Assign((*it)[i], at(i), std::string(name) + "[" + std::to_string(i) + "]");
    }

private:
    // Puts one JSON reference into one slot. The checks run from shape to members to target to
    // component, and the first that fails reports and returns, so a single reference gives at most
    // one error line.
    void Assign(const Json& j, RefSlot& slot, const std::string& field) {
        if (j.is_null()) {
            slot.Set(nullptr);
            return;
        }
        // The order of the tests matters: "ref" may be subscripted only once j is known to be an
        // object that contains it, as a const JSON object cannot add a missing key.
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            report_(field, Expected("a reference {\"ref\": \"Root/Child\"}", j));
            return;
        }
        for (const auto& [key, value] : j.items())
            if (key != "ref" && key != "component") {
                report_(field, "unknown member \"" + key + "\" in a reference");
                return;
            }
        const std::string path = j["ref"].get<std::string>();
        GameObject* target = Find(path);
        if (!target) {
            report_(field, "dangling reference \"" + path + "\"");
            return;
        }
        if (auto comp = j.find("component"); comp != j.end()) {
            if (!comp->is_string()) {
                report_(field, Expected("a component type name", *comp));
                return;
            }
            const std::string type = comp->get<std::string>();
            Component* found = nullptr;
            // Compares the exact type name and takes the first match, so with two components of
            // the same type on the target a reference can reach only the earlier one.
            for (const auto& c : target->components())
                if (type == c->TypeName()) {
                    found = c.get();
                    break;
                }
            if (!found) {
                report_(field, "dangling reference \"" + path + "\": it has no " + type);
                return;
            }
            if (!slot.Set(found)) report_(field, "reference \"" + path + "\" (" + type + ") does not fit this field");
            return;
        }
        // Without "component" the slot decides: one that wants a game object gets the target
        // itself, any other gets the first of the target's components it accepts.
        if (slot.WantsGameObject() ? slot.Set(target) : SetFirstFitting(target, slot)) return;
        report_(field, "reference \"" + path + "\" does not fit this field");
    }

    // Set is both the test and the assignment: it returns false for a component of the wrong type,
    // and the loop ends at the first success so that a later one cannot replace it.
    static bool SetFirstFitting(GameObject* target, RefSlot& slot) {
        for (const auto& c : target->components())
            if (slot.Set(c.get())) return true;
        return false;
    }

    // Splits at the first slash: "Root/Arm/Hand" looks for a root named "Root" and asks its
    // transform for "Arm/Hand"; a path without a slash is a root name alone. Where roots share a
    // name, a plain name gives the first one, but a longer path moves on to the next namesake if
    // the child is not under the first.
    GameObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (!root || root->name() != first) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    const Json& obj_;
    const std::vector<GameObject*>& roots_;
    Report report_;
};

// Counts the root and all its descendants with a list of its own instead of recursion, so a deep
// tree costs no call stack. A root with two children, one of which has a child, gives 4.
size_t CountObjects(GameObject& root) {
    size_t count = 0;
    std::vector<Transform*> todo{root.transform()};
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        ++count;
        todo.insert(todo.end(), t->children().begin(), t->children().end());
    }
    return count;
}

// Serves one file and one Build call: the roots and the pending list are never reset, and the
// report callbacks hold a pointer to the builder.
class Builder {
public:
    Builder(Scene& store, std::string_view file, const TemplateLoader& loadTemplate, BuildBudget& budget)
        : store_(store), file_(file), loadTemplate_(loadTemplate), budget_(budget) {}

    // The result only says whether the document had the right outline. Once the "objects" array is
    // found it returns true, even if entries were refused or the budget ran out.
    bool Build(GameObject& container, const Json& doc) {
        if (!doc.is_object()) {
            Fail("document", Expected("an object with an \"objects\" array", doc));
            return false;
        }
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) {
            Fail("document", objects == doc.end() ? "no \"objects\" array" : Expected("an array", *objects));
            return false;
        }
        for (const auto& [key, value] : doc.items())
            if (key != "objects") Fail("document", "unknown member \"" + key + "\"");
        BuildList(*objects, container.transform(), "objects", 0);
        // Read from the container only after the list is built, so template instances are included
        // and are found by the names the file gave them.
        for (Transform* t : container.transform()->children()) roots_.push_back(t->gameObject());
        // Waiting until here lets a reference point at an object further down in the file. The
        // loop also runs when the budget is spent, so components already built still get their
        // references.
        for (const PendingRefs& p : pending_) {
            Component* c = p.component.get();
            if (!c) continue;
            RefResolver resolver(*p.json, roots_, FieldReport(p.place));
            Guard(p.place, [&] { c->Fields(resolver); });
        }
        return true;
    }

private:
    struct PendingRefs {
        Ref<Component> component;
        // Points into the document passed to Build, which must stay alive and unchanged until the
        // pending loop is done.
        const Json* json;
        std::string place;
    };

    void Fail(const std::string& place, const std::string& message) const {
        Log::Error(file_ + ": " + place + ": " + message);
    }

    Report FieldReport(const std::string& place) const {
        // Copies the place, since the callback is kept by the visitor, and adds the field: place
        // "objects[0]/Lamp/components[1]" with field "range" is logged as
        // "objects[0]/Lamp/components[1]/range".
        return
            [this, place](const std::string& field, const std::string& message) { Fail(place + "/" + field, message); };
    }

    // Takes `count` objects from the load's budget; past it, one line for the whole load and nothing more.
    bool Take(size_t count, const std::string& place) {
        if (budget_.spent) return false;
        // Compares with what is left instead of adding first, which cannot overflow while built
        // stays within the limit. With 199990 built, a request for 20 exceeds the remaining 10 and
        // is refused whole, leaving built unchanged.
        if (count <= kMaxBuiltObjects - budget_.built) {
            budget_.built += count;
            return true;
        }
        budget_.spent = true;
        std::string chain;
        if (budget_.chain)
            for (const std::string& f : *budget_.chain) chain += (chain.empty() ? "" : " → ") + f;
        Fail(place, "the load would build more than " + std::to_string(kMaxBuiltObjects) + " objects (" +
                        (chain.empty() ? file_ : chain) + "); nothing more of it is built");
        return false;
    }

    template <class Fn>
    void Guard(const std::string& place, Fn&& fn) {
        // Keeps an exception from a component's Fields from ending the whole build. Fields set
        // before the throw keep their values, and anything not derived from std::exception still
        // passes through.
        try {
            fn();
        } catch (const std::exception& e) {
            Fail(place, std::string("reading the fields failed: ") + e.what());
        }
    }

    void BuildList(const Json& list, Transform* parent, const std::string& prefix, int depth) {
        // Testing the budget on each turn makes the enclosing lists stop too, as the recursion
        // returns through them. The index in the place counts refused entries as well, so it
        // matches the position in the file.
        for (size_t i = 0; i < list.size() && !budget_.spent; ++i) {
            const std::string place = prefix + "[" + std::to_string(i) + "]";
            const Json& entry = list[i];
            if (!entry.is_object()) {
                Fail(place, Expected("an object", entry));
                continue;
            }
            if (entry.contains("prefab"))
                BuildInstance(entry, parent, place);
            else
                BuildObject(entry, parent, place, depth);
        }
    }

    // Common placement members; each bad one is reported and skipped.
    void ReadPlacement(const Json& entry, GameObject& go, const std::string& place) {
        // A missing member changes nothing, so an instance keeps the placement of its template
        // unless the entry overrides it.
        Transform* t = go.transform();
        glm::vec3 v;
        if (auto it = entry.find("position"); it != entry.end()) {
            if (ReadVec<3>(*it, v))
                t->SetLocalPosition(v);
            else
                Fail(place + "/position", Mismatch("an array of 3 numbers", *it, NumberField::Float));
        }
        if (auto it = entry.find("rotation"); it != entry.end()) {
            if (ReadVec<3>(*it, v))
                t->SetLocalEulerAngles(v);
            else
                Fail(place + "/rotation", Mismatch("an array of 3 numbers (Euler degrees)", *it, NumberField::Float));
        }
        if (auto it = entry.find("scale"); it != entry.end()) {
            if (ReadVec<3>(*it, v))
                t->SetLocalScale(v);
            else
                Fail(place + "/scale", Mismatch("an array of 3 numbers", *it, NumberField::Float));
        }
        if (auto it = entry.find("active"); it != entry.end()) {
            bool active = true;
            if (ReadBool(*it, active))
                go.SetActive(active);
            else
                Fail(place + "/active", Expected("true or false", *it));
        }
    }

    void BuildInstance(const Json& entry, Transform* parent, const std::string& at) {
        // An instance can change just these members of the copy's root. Others, "children" or
        // "components" for example, are reported, but the instance is still placed.
        static const std::set<std::string> allowed = {"prefab", "name", "active", "position", "rotation", "scale"};
        const Json& prefab = entry["prefab"];
        if (!prefab.is_string()) {
            Fail(at + "/prefab", Expected("a template path", prefab));
            return;
        }
        const std::string path = prefab.get<std::string>();
        if (budget_.spent) return;
        std::string why;
        GameObject* tpl = loadTemplate_(path, why);
        if (budget_.spent) return;  // building the template used the budget up; its line is written
        if (!tpl) {
            Fail(at, "template instance \"" + path + "\": " + why);
            return;
        }
        // The copy is charged in full before it is made: three instances of a 50-object template
        // take 150 from the budget, on top of what building the template took.
        if (!Take(CountObjects(*tpl), at + " (" + path + ")")) return;
        GameObject* go = store_.Instantiate(*tpl, parent, true);
        std::string place = at;
        if (auto it = entry.find("name"); it != entry.end()) {
            std::string name;
            if (ReadString(*it, name))
                go->SetName(name);
            else
                Fail(at + "/name", Expected("a string", *it));
        }
        // Added after the rename, so the messages that follow carry the instance's final name
        // instead of the template's.
        place += "/" + go->name();
        for (const auto& [key, value] : entry.items())
            if (!allowed.count(key)) Fail(place, "unknown member \"" + key + "\" for a template instance");
        ReadPlacement(entry, *go, place);
    }

    // Name, depth and budget are checked before anything is created, so a refused entry leaves no
    // half-made object, and its children are dropped with it.
    void BuildObject(const Json& entry, Transform* parent, const std::string& at, int depth) {
        static const std::set<std::string> allowed = {"name",     "tag",   "layer",      "active",  "position",
                                                      "rotation", "scale", "components", "children"};
        auto nameIt = entry.find("name");
        if (nameIt == entry.end() || !nameIt->is_string()) {
            Fail(at, nameIt == entry.end() ? "an object needs a name" : Expected("a string as name", *nameIt));
            return;
        }
        // Top-level objects have depth 0, so the deepest level built is 63.
        if (depth >= kMaxDepth) {
            Fail(at, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels are not built");
            return;
        }
        if (!Take(1, at + "/" + nameIt->get<std::string>())) return;
        GameObject* go = store_.CreateObject(nameIt->get<std::string>(), parent);
        const std::string place = at + "/" + go->name();
        for (const auto& [key, value] : entry.items())
            if (!allowed.count(key)) Fail(place, "unknown member \"" + key + "\"");
        if (auto it = entry.find("tag"); it != entry.end()) {
            std::string tag;
            if (ReadString(*it, tag))
                go->SetTag(tag);
            else
                Fail(place + "/tag", Expected("a string", *it));
        }
        if (auto it = entry.find("layer"); it != entry.end()) {
            int layer = 0;
            // A value of the wrong kind and an integer outside the range, such as -1 or 32, get
            // the same message, and the layer stays as it was created.
            if (ReadInt(*it, layer) && layer >= 0 && layer <= kMaxLayer)
                go->SetLayer(layer);
            else
                Fail(place + "/layer", Expected("an integer from 0 to 31", *it));
        }
        ReadPlacement(entry, *go, place);
        if (auto it = entry.find("components"); it != entry.end()) {
            if (it->is_array()) {
                for (size_t k = 0; k < it->size(); ++k)
                    AddComponent((*it)[k], *go, place + "/components[" + std::to_string(k) + "]");
            } else {
                Fail(place + "/components", Expected("an array", *it));
            }
        }
        if (auto it = entry.find("children"); it != entry.end()) {
            if (it->is_array())
                BuildList(*it, go->transform(), place + "/children", depth + 1);
            else
                Fail(place + "/children", Expected("an array", *it));
        }
    }

    void AddComponent(const Json& entry, GameObject& go, const std::string& place) {
        if (!entry.is_object()) {
            Fail(place, Expected("an object with a \"type\"", entry));
            return;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Fail(place, typeIt == entry.end() ? "a component needs a \"type\"" : Expected("a type name", *typeIt));
            return;
        }
        const std::string type = typeIt->get<std::string>();
        std::unique_ptr<Component> made;
        // An object already has its transform, set through the placement members, so "Transform"
        // is never created here and falls into the unknown type report below.
        if (type != "Transform") made = ComponentRegistry::Create(type);
        if (!made) {
            Fail(place, "unknown component type \"" + type + "\"");
            return;
        }
        // The object takes ownership and the raw pointer serves for the rest of the method. As the
        // component is attached before its fields are read, a bad field does not remove it.
        Component* c = go.AddComponent(std::move(made));
        JsonFieldReader reader(entry, FieldReport(place));
        Guard(place, [&] { c->Fields(reader); });
        for (const auto& [key, value] : entry.items())
            if (key != "type" && !reader.seen().count(key)) Fail(place, "unknown field \"" + key + "\" of " + type);
        if (reader.hasRefs()) pending_.push_back({Ref<Component>(c), &entry, place});
    }

    Scene& store_;
    std::string file_;
    const TemplateLoader& loadTemplate_;
    // Held by reference so that objects built here count for the other files of the same load, and
    // a limit reached in one of them stops this one.
    BuildBudget& budget_;
    std::vector<GameObject*> roots_;
    std::vector<PendingRefs> pending_;
};

}  // namespace

bool BuildSceneFile(Scene& store, GameObject& container, std::string_view file, const Json& doc,
                    const TemplateLoader& loadTemplate, BuildBudget& budget) {
    return Builder(store, file, loadTemplate, budget).Build(container, doc);
}

}  // namespace hx::assets
