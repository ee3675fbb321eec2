/*
 * Turns the swipes recorded for the loaded level into a move table on disk, and reloads the level
 * so that they can be recorded anew. Awake binds both buttons to OnClickBtn, which tells them
 * apart by object and calls Save or Reset. Save takes the level from the typed digits but the
 * moves from SceneController's dragDirectionlist, so the number decides only which file is
 * written, not whose swipes go into it. Each way out of Save and Reset puts one message on the
 * panel through Say.
 */
#include "ui/gm_ui.h"

#include <optional>
#include <vector>

#include "core/app_settings.h"
#include "core/game_data.h"
#include "data/json_manager.h"
#include "data/level_json_data.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/atomic_file.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "puzzle/scene_controller.h"
#include "rules/levels.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_event_pointer.h"

HX_REGISTER_COMPONENT(GmUi);

namespace {

// Signs, blanks and the empty string are refused before LevelNumber parses: "12" passes, "-3", "
// 7" and "" do not.
bool IsDecimal(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The level a run of digits names, leading zeros dropped ("007" is level 7); nothing when no level has it.
std::optional<int> LevelNumber(const std::string& digits) {
    const std::optional<int> level = hx::text::ParseWhole<int>(digits);
    // The range check also turns away "0" and "000", which are all digits but name no level.
    if (!level || *level < 1 || *level > rules::kLevelCount) return std::nullopt;
    return level;
}

}  // namespace

void GmUi::Fields(hx::FieldVisitor& v) {
    v.Visit("rootGo", rootGo);
    v.Visit("dengjiInputField", dengjiInputField);
    v.Visit("baocunGo", baocunGo);
    v.Visit("chongzhiGo", chongzhiGo);
    v.Visit("tishiText", tishiText);
}

void GmUi::Awake() {
    const UIEventListener::VoidDelegate1 click(this, &GmUi::OnClickBtn);
    for (hx::GameObject* button : {baocunGo.get(), chongzhiGo.get()})
        if (UIEventPointer* pointer = UIEventListener::GetPointer(button, {})) pointer->onClick = click;
    if (!AppSettings::current().debugPanel) gameObject()->SetActive(false);
}

void GmUi::OnClickBtn(hx::GameObject* go, hx::PointerEventData* eventData, const std::any& parameter) {
    (void)eventData;
    (void)parameter;
    if (!go) return;
    if (go == baocunGo.get())
        Save();
    else if (go == chongzhiGo.get())
        Reset();
}

void GmUi::Save() {
    const std::string number = dengjiInputField ? dengjiInputField->text() : std::string();
    // Only a level number may become part of a file name inside the resources folder.
    if (!IsDecimal(number)) {
        Say("Type a level number (digits only): nothing was saved.");
        return;
    }
    const std::optional<int> level = LevelNumber(number);
    if (!level) {
        Say("There is no level " + number + " (levels are 1 to " + std::to_string(rules::kLevelCount) +
            "): nothing was saved.");
        return;
    }
    std::vector<LevelJsonData> moves;
    const std::vector<int32_t>& recorded = SceneController::instance()->dragDirectionlist;
    // The position in the recording becomes the id, counted from 0: swipes {2, 0} become move "0"
    // with direction 2 and move "1" with direction 0.
    for (size_t i = 0; i < recorded.size(); ++i) {
        LevelJsonData move;
        move.id = std::to_string(i);
        move.dragDirection = recorded[i];
        moves.push_back(move);
    }
    std::string json = LevelJsonData::ToJson(moves);
    if (!json.empty() && json.back() == '\n') json.pop_back();  // CreateFile ends the line

    // The table the game reads for the level: where both a .json and a .txt exist, the .json.
    const std::string table = JsonManager::TablePath(rules::move_table_name(*level));
    const std::filesystem::path file =
        *hx::Assets::FileToWrite(AppSettings::current().resourcesFolder, table, hx::AssetType::Text);
    // Used in the messages only; the write below takes the full folder from file.
    const std::string name = "Config/" + file.filename().string();
    std::string error;
    if (CreateFile(file.parent_path(), file.filename().string(), json, &error))
        Say("Saved " + name + ": " + std::to_string(moves.size()) + " moves.");
    else
        Say("Could not save " + name + ": " + error);
}

bool GmUi::CreateFile(const std::filesystem::path& path, const std::string& name, const std::string& info,
                      std::string* error) {
    hx::Log::Error(info);
    const std::filesystem::path file = path / name;
    std::string reason;
    if (hx::WriteFileAtomically(file, "\xEF\xBB\xBF" + info + "\n", reason)) return true;
    // error may be null, as it is by default; the reason then reaches the log only.
    if (error) *error = reason;
    hx::Log::Error("could not write " + file.string() + ": " + reason);
    return false;
}

void GmUi::Reset() {
    const int32_t level = GameData::instance()->sceneId;
    if (level <= 0) {
        Say("No level is being played.");
        return;
    }
    // The level comes from GameData, not from the input field, so typing another number does not
    // change which level is reloaded.
    SceneController::instance()->LoadScene(level, false);
    Say("Level " + std::to_string(level) + " reloaded: record again.");
}

void GmUi::Say(const std::string& message) {
    // Without the text object the message is dropped, and Save and Reset still do their work.
    if (hx::Text* text = tishiText.get()) text->SetText(message);
}
