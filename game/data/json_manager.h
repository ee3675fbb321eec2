// JsonManager: the table store. Named tables of records keyed by text id, loaded once from "Config/" + name;
// lookups are synchronous and hand out the stored records. Every registration raises jsonCount, every report
// (loaded or not) raises jsonLoadOkCount; whenever the two meet, LoadCallback continues the start-up. Tables
// the start-up does not wait for are read when first needed (LoadNow), outside that count.
#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/json_record_reader.h"
#include "data/json_table.h"
#include "engine/core/action.h"
#include "engine/core/type_name.h"
#include "framework/singleton.h"
#include "resources/res_helper.h"
#include "resources/res_load.h"

class JsonManager : public Singleton<JsonManager> {
public:
    std::unordered_map<std::string, JsonTable> dicJsonData;
    hx::Action<> LoadCallback;
    int32_t jsonCount = 0;
    int32_t jsonLoadOkCount = 0;
    // Every registered table has reported (and at least one was registered).
    bool AllReported() const { return jsonCount > 0 && jsonLoadOkCount == jsonCount; }

    // The name of the table named after a record type: its plain class name.
    template <class T>
    static std::string TableName() {
        std::string name = hx::TypeNameOf<T>();
        if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
        return name;
    }

    template <class T>
    void AddJson() {
        AddJson<T>(TableName<T>());
    }
    template <class T>
    void AddJson(const std::string& jsonName) {
        Register(jsonName);
        ResLoad::instance()->LoadString<T>(TablePath(jsonName),
                                           ResHelper::OnResNodeLoadOverT<T>(this, &JsonManager::OnLoadOK<T>),
                                           std::any(jsonName), true);
    }

    // Reads table `name` at once unless it is held or an earlier read of it failed; the continuation does not
    // run for it. A missing or broken file writes its lines here, once, and leaves the table absent.
    template <class T>
    void LoadNow(const std::string& name) {
        ReadNow(name, &MakeJsonRecord<T>);
    }

    // Receives one loaded table file; `paramter` carries the table name.
    template <class T>
    void OnLoadOK(const std::string& path, const ResLoadedObject& obj, const std::any& paramter) {
        Receive(path, obj, paramter, &MakeJsonRecord<T>);
    }

    // A record of another type than T is nothing, with the store's error line.
    template <class T>
    T* GetJson(const std::string& t, const std::string& id) {
        JsonBaseData* record = Find(t, id);
        if (!record) return nullptr;
        T* typed = dynamic_cast<T*>(record);
        if (!typed) NotFound(t, id);
        return typed;
    }
    template <class T>
    T* GetJson(const std::string& id) {
        return GetJson<T>(TableName<T>(), id);
    }
    template <class T>
    T* GetJson(int32_t id) {
        return GetJson<T>(TableName<T>(), std::to_string(id));
    }
    template <class T>
    T* GetJson(int32_t id, const std::string& jsonName) {
        return GetJson<T>(jsonName, std::to_string(id));
    }

    // Every record in file order; empty (after the error line) when the table is absent or has none.
    template <class T>
    std::vector<T*> GetJsonAllList() {
        return GetJsonAllList<T>(TableName<T>());
    }
    template <class T>
    std::vector<T*> GetJsonAllList(const std::string& jsonName) {
        std::vector<T*> out;
        const JsonTable* table = AllRecords(jsonName);
        if (!table) return out;
        out.reserve(table->size());
        for (const auto& record : table->records())
            if (auto* r = dynamic_cast<T*>(record.get())) out.push_back(r);
        if (out.empty()) NoRecords(jsonName);
        return out;
    }

    static std::string TablePath(const std::string& name) { return "Config/" + name; }

    const JsonTable* FindTable(const std::string& name) const {
        auto it = dicJsonData.find(name);
        return it == dicJsonData.end() ? nullptr : &it->second;
    }

private:
    friend class Singleton<JsonManager>;
    JsonManager() = default;

    void Register(const std::string& name);
    void Receive(const std::string& path, const ResLoadedObject& obj, const std::any& paramter, JsonRecordFactory make);
    void ReadNow(const std::string& name, JsonRecordFactory make);
    void Store(const std::string& name, const std::string& text, JsonRecordFactory make);
    JsonBaseData* Find(const std::string& t, const std::string& id);
    static void NotFound(const std::string& t, const std::string& id);
    static void NoRecords(const std::string& name);
    const JsonTable* AllRecords(const std::string& name);

    std::unordered_set<std::string> failedReads_;
};
