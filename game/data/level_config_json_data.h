// LevelConfigJsonData: one level of table "LevelConfigJsonData", id = the level number.
#pragma once
#include "data/json_base_data.h"

class LevelConfigJsonData : public JsonBaseData {
public:
    std::string pifuModelPath;      // block model; its hollow variant is this path + "_noTop"
    std::string pifuTexturePath;    // block texture
    std::string defaultModelPath;   // head block model
    std::string defaultTexturPath;  // head block texture
    int32_t fullStarSteps = 0;
    float yulanCameraX = 0;     // preview camera, local x
    float yulanCameraY = 0;     // preview camera, local y
    float yulanCameraSize = 0;  // preview camera, orthographic size
    std::string cameraBgPath;   // background texture of the play field
    int32_t moveGridCount = 0;  // blocks per run; 0 means 5
    static constexpr int32_t kMaxMoveGridCount = 20;

    void VisitFields(JsonFieldVisitor& v) override {
        v.Field("id", id);
        v.Field("pifuModelPath", pifuModelPath);
        v.Field("pifuTexturePath", pifuTexturePath);
        v.Field("defaultModelPath", defaultModelPath);
        v.Field("defaultTexturPath", defaultTexturPath);
        v.Field("fullStarSteps", fullStarSteps);
        v.Field("yulanCameraX", yulanCameraX);
        v.Field("yulanCameraY", yulanCameraY);
        v.Field("yulanCameraSize", yulanCameraSize);
        v.Field("cameraBgPath", cameraBgPath);
        v.Field("moveGridCount", moveGridCount);
    }
    void CheckRanges(const std::string& table) override;
};
