#include "data/json_manager.h"

#include "engine/core/log.h"

void JsonManager::Register(const std::string& name) {
    ++jsonCount;
    if (dicJsonData.contains(name)) hx::Log::Error("添加重复json= " + name);
}

void JsonManager::Receive(const std::string& path, const ResLoadedObject& obj, const std::any& paramter,
                          JsonRecordFactory make) {
    ++jsonLoadOkCount;
    const std::shared_ptr<hx::TextAsset> text = obj.text();
    if (!text) {
        hx::Log::Error("加载为null   " + path);
    } else {
        const std::string* named = std::any_cast<std::string>(&paramter);
        const std::string name = named ? *named : std::string();
        // An unreadable file has written its line and leaves the table absent.
        if (auto records = ReadJsonRecords(text->text, name, make)) {
            JsonTable table;
            for (auto& record : *records) {
                const std::string id = record->id;
                if (!table.Add(record)) hx::Log::Error("重复json " + name + "   id" + id);
            }
            if (dicJsonData.contains(name))
                hx::Log::Error("重复json " + name);
            else
                dicJsonData.emplace(name, std::move(table));
        }
    }
    if (jsonCount == jsonLoadOkCount) {
        if (!LoadCallback) {
            hx::Log::Error("配置加载完成回调为null");
        } else {
            hx::Log::Error("配置加载完成，执行回调");
            LoadCallback();
        }
    }
}

JsonBaseData* JsonManager::Find(const std::string& t, const std::string& id) {
    auto it = dicJsonData.find(t);
    if (it != dicJsonData.end())
        if (JsonBaseData* record = it->second.Find(id)) return record;
    NotFound(t, id);
    return nullptr;
}

void JsonManager::NotFound(const std::string& t, const std::string& id) {
    hx::Log::Error("没有找到json数据type " + t + "  id " + id);
}

void JsonManager::NoRecords(const std::string& name) { hx::Log::Error("没有json数据,或者json数据为0 " + name); }

const JsonTable* JsonManager::AllRecords(const std::string& name) {
    auto it = dicJsonData.find(name);
    if (it != dicJsonData.end() && !it->second.empty()) return &it->second;
    NoRecords(name);
    return nullptr;
}
