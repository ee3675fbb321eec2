// LevelJsonData: one move of a level's solution, in table "LevelJsonData" + level number; id = move index.
// The file order is the move order.
#pragma once
#include <string>
#include <vector>

#include "data/json_base_data.h"

class LevelJsonData : public JsonBaseData {
public:
    int32_t x = 0;              // unused, written as 0
    int32_t z = 0;              // unused, written as 0
    int32_t dragDirection = 0;  // drag-direction code 0 … 5

    void VisitFields(JsonFieldVisitor& v) override {
        v.Field("id", id);
        v.Field("x", x);
        v.Field("z", z);
        v.Field("dragDirection", dragDirection);
    }

    // The move-table file form: [{"id":"0","x":0,"z":0,"dragDirection":1},…] on one line, then a line break.
    static std::string ToJson(const std::vector<LevelJsonData>& moves);
};
