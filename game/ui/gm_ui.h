// GmUi: the level author's panel, shown only with --debug-panel. Save writes the swipes recorded since the
// level was loaded as the move table "LevelJsonData" + n + ".txt" in the resources folder's Config/ (n typed
// into the panel, decimal digits only); reset reloads the level, keeping its preview, to record again. What
// happened, and why a save failed, shows on the panel; a failed save keeps the recording.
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
