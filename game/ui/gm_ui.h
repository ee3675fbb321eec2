// GmUi: the level author's panel, shown only with --debug-panel. Save writes the player's swipes since the
// level was loaded as the move table of level n (typed into the panel: decimal digits, 1 to the last level,
// leading zeros dropped), into the file the game reads for it under the resources folder's Config/:
// "LevelJsonData" + n + ".json", or the ".txt" when only that exists. Reset reloads the level, keeping its
// preview, to record again. What happened, the file's name, and why a save failed show on the panel; a
// failed save keeps the recording and the old file.
#pragma once
#include <any>
#include <filesystem>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace hx {
class GameObject;
class InputField;
class Text;
}  // namespace hx

class GmUi final : public hx::ComponentOf<GmUi> {
public:
    HX_COMPONENT_TYPE;
    hx::Ref<hx::GameObject> rootGo;
    hx::Ref<hx::InputField> dengjiInputField;
    hx::Ref<hx::GameObject> baocunGo;
    hx::Ref<hx::GameObject> chongzhiGo;
    hx::Ref<hx::Text> tishiText;  // the one-line message

    void OnClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter);
    // Writes info, after the UTF-8 byte-order mark and followed by a line end, replacing the file whole or
    // not at all; false with the reason in `error` when it cannot (the old file is then kept).
    static bool CreateFile(const std::filesystem::path& path, const std::string& name, const std::string& info,
                           std::string* error = nullptr);

    void Fields(hx::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Save();
    void Reset();
    void Say(const std::string& message);
};
