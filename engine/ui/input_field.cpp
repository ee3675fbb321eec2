/*
 * Keeps an editable text, its focus and what is shown of both in step. Typed text passes through
 * SetText, which filters it, and a changed text goes through Changed, which refreshes the display
 * and then tells listeners. Selection starts and ends the focus, and losing focus raises
 * onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "engine/core/text.h"

namespace hx {

HX_REGISTER_COMPONENT(InputField);

void InputField::Fields(FieldVisitor& v) {
    SelectableFields(v);
    v.Visit("text", text_);
    v.Visit("characterLimit", characterLimit);
    v.Visit("contentType", contentType);
    v.Visit("textComponent", textComponent);
    v.Visit("placeholder", placeholder);
    Show();
}

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends its edit, so onEndEdit still fires.
    if (focused_) DeactivateInputField();
}

bool InputField::Accepts(char32_t cp) const {
    if (cp < 0x20 || cp == 0x7F) return false;
    if (contentType == ContentType::DigitsOnly) return cp >= U'0' && cp <= U'9';
    return true;
}

void InputField::SetText(std::string text) {
    std::string accepted;
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = utf8::Next(text, i);
        // Rejected characters do not use up the limit: with DigitsOnly and a limit of 3, "1a234"
        // becomes "123".
        if (!Accepts(cp)) continue;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        utf8::Append(accepted, cp);
        ++count;
    }
    // An unchanged result raises no event, as when typing into a full field.
    if (accepted == text_) return;
    text_ = std::move(accepted);
    Changed();
}

void InputField::Type(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    SetText(text_ + utf8);
}

void InputField::KeyDown(const std::string& key) {
    if (!focused_ || !IsInteractable()) return;
    if (key == "Backspace") {
        if (utf8::PopBack(text_)) Changed();
    } else if (key == "Return" || key == "Keypad Enter") {
        // A field focused by a direct ActivateInputField call may not be the selection, so it then
        // ends the edit itself.
        if (UiSystem* ui = UiSystem::current(); ui && ui->events().currentSelectedGameObject() == gameObject())
            ui->events().SetSelectedGameObject(nullptr);
        else
            DeactivateInputField();
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at once and
    // onEndEdit is not repeated.
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::Changed() {
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) {
        t->SetText(text_);
        t->caretVisible = focused_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace hx
