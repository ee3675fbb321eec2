// ZhutiJsonData: one theme of table "ZhutiJsonData", id = the theme number; the file order is the page order.
#pragma once
#include "data/json_base_data.h"

class ZhutiJsonData : public JsonBaseData {
public:
    std::string name;           // display name in level select
    std::string showModelPath;  // texture shown as the theme's picture

    void VisitFields(JsonFieldVisitor& v) override {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("showModelPath", showModelPath);
    }
};
