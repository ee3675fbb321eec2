// LanguageJsonData: one interface text of table "LanguageJsonData" in seven languages; id = the text key.
#pragma once
#include "data/json_base_data.h"

class LanguageJsonData : public JsonBaseData {
public:
    std::string CHINESESIMPLIFIED;
    std::string ENGLISH;
    std::string GERMAN;
    std::string SPANISH;
    std::string FRENCH;
    std::string PORTUGUESE;
    std::string RUSSIAN;

    void VisitFields(JsonFieldVisitor& v) override {
        v.Field("id", id);
        v.Field("CHINESESIMPLIFIED", CHINESESIMPLIFIED);
        v.Field("ENGLISH", ENGLISH);
        v.Field("GERMAN", GERMAN);
        v.Field("SPANISH", SPANISH);
        v.Field("FRENCH", FRENCH);
        v.Field("PORTUGUESE", PORTUGUESE);
        v.Field("RUSSIAN", RUSSIAN);
    }
};
