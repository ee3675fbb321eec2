// JsonTable: the records of one table by id, kept in file order; it owns them.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/json_base_data.h"

class JsonTable {
public:
    JsonBaseData* Find(const std::string& id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    bool Contains(const std::string& id) const { return byId_.contains(id); }
    // False (and the record is not taken) when a record of that id is already held.
    bool Add(std::unique_ptr<JsonBaseData>& record) {
        if (!record || byId_.contains(record->id)) return false;
        byId_.emplace(record->id, record.get());
        records_.push_back(std::move(record));
        return true;
    }
    const std::vector<std::unique_ptr<JsonBaseData>>& records() const { return records_; }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

private:
    std::vector<std::unique_ptr<JsonBaseData>> records_;
    std::unordered_map<std::string, JsonBaseData*> byId_;
};
