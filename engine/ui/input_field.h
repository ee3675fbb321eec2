// InputField: an editable one-line text. Pressing it gives it focus (it becomes the selection); typed text
// arrives through the input's text listener, Backspace removes the last character, Return ends the edit, and a
// press elsewhere takes the focus away. characterLimit (0: none) counts characters, not bytes; DigitsOnly
// accepts 0-9 alone. The text shows in textComponent; placeholder shows while the text is empty.
#pragma once
#include <string>

#include "engine/core/component_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace hx {

class InputField final : public ComponentOf<InputField, Selectable> {
public:
    HX_COMPONENT_TYPE;
    enum class ContentType { Standard = 0, DigitsOnly = 1 };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps the accepted characters, up to the limit.
    void SetText(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Editing, as the UI system forwards it while the field has focus.
    void Type(const std::string& utf8);
    void KeyDown(const std::string& key);

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool Accepts(char32_t cp) const;
    void Show();
    void Changed();
    std::string text_;
    bool focused_ = false;
};

}  // namespace hx
