/*
 * Turns a list of moves into the text of a move table. Each move is visited field by field and a
 * visitor copies the values into a JSON object, so the fields written are those
 * LevelJsonData::VisitFields names.
 */
#include "data/level_json_data.h"

#include <nlohmann/json.hpp>

namespace {

class MemberWriter final : public JsonFieldVisitor {
public:
    // Holds a reference only, so the object must outlive the writer.
    explicit MemberWriter(nlohmann::ordered_json& object) : object_(object) {}
    void Field(const char* name, std::string& value) override { object_[name] = value; }
    void Field(const char* name, int32_t& value) override { object_[name] = value; }
    void Field(const char* name, float& value) override { object_[name] = value; }

private:
    nlohmann::ordered_json& object_;
};

}  // namespace

std::string LevelJsonData::ToJson(const std::vector<LevelJsonData>& moves) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    // Each move is copied because VisitFields is not const and hands out mutable references, while
    // the input list is const.
    for (LevelJsonData move : moves) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        MemberWriter writer(object);
        move.VisitFields(writer);
        array.push_back(std::move(object));
    }
    // Text that is not valid UTF-8 is replaced, never thrown.
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
