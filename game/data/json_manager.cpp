/*
 * Takes table files in by two routes that meet in Store, which parses a text and keeps its records
 * under the table name. Start-up tables are counted by Register and again by Receive when their
 * load reports, and the continuation runs when both counts agree. ReadNow loads one table on the
 * spot and touches neither count. Lookups go through Find or AllRecords, which log a miss and give
 * null.
 */
#include "data/json_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"

void JsonManager::Register(const std::string& name) {
    // Raised for a repeated name too, since AddJson loads that file again and its report is
    // counted as well.
    ++jsonCount;
    if (dicJsonData.contains(name)) hx::Log::Error("添加重复json= " + name);
}

void JsonManager::Receive(const std::string& path, const ResLoadedObject& obj, const std::any& paramter,
                          JsonRecordFactory make) {
    // Counted before the text is checked, so a missing file cannot hold up the start-up: with 3
    // tables registered, the third report continues it even if one failed.
    ++jsonLoadOkCount;
    const std::shared_ptr<hx::TextAsset> text = obj.text();
    if (!text) {
        hx::Log::Error("加载为null   " + path);
    } else {
        const std::string* named = std::any_cast<std::string>(&paramter);
        Store(named ? *named : std::string(), text->text, make);
        ResLoad::instance()->UnLoadString(path, {}, obj, false);  // parsed: the text is not needed again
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

void JsonManager::ReadNow(const std::string& name, JsonRecordFactory make) {
    if (dicJsonData.contains(name) || failedReads_.contains(name)) return;
    const std::string path = TablePath(name);
    hx::Assets* assets = hx::Assets::current();
    // Looked up first, so that a missing file gets the store's line alone.
    const bool found = assets && assets->Find(path, hx::AssetType::Text);
    const std::shared_ptr<hx::TextAsset> text = found ? assets->LoadText(path) : nullptr;
    if (!text) {
        hx::Log::Error("加载为null   " + path);
    } else {
        Store(name, text->text, make);
        assets->Release(path, hx::AssetType::Text);
    }
    // Remembers the failure, so the next call returns at the top without reading or logging again;
    // a valid but empty array is stored and is no failure.
    if (!dicJsonData.contains(name)) failedReads_.insert(name);
}

// An unreadable file has written its line and leaves the table absent.
void JsonManager::Store(const std::string& name, const std::string& text, JsonRecordFactory make) {
    auto records = ReadJsonRecords(text, name, make);
    if (!records) return;
    JsonTable table;
    for (auto& record : *records) {
        const std::string id = record->id;
        if (!table.Add(record)) hx::Log::Error("重复json " + name + "   id" + id);
    }
    // The table already held stays, because lookups hand out pointers to its records.
    if (dicJsonData.contains(name))
        hx::Log::Error("重复json " + name);
    else
        dicJsonData.emplace(name, std::move(table));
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
