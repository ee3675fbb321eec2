#include "data/level_config_json_data.h"

#include "engine/core/log.h"

void LevelConfigJsonData::CheckRanges(const std::string& table) {
    // 0 stands for the default run length; anything else outside 1-20 is a content fault.
    if (moveGridCount == 0 || (moveGridCount >= 1 && moveGridCount <= kMaxMoveGridCount)) return;
    hx::Log::Error("json字段超出范围 " + table + "   id" + id + "   moveGridCount " + std::to_string(moveGridCount) +
                   "，使用默认值");
    moveGridCount = 0;
}
