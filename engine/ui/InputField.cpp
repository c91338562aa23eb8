/*
 * Keeps the text of an editable field and edits it from keyboard input while the field has focus.
 * SetText, typing and Backspace all go through Set, which refreshes the visible text and then
 * raises the change event. Focus starts with a left click or ActivateInputField and ends in
 * DeactivateInputField, which raises onEndEdit. Update handles the keys; LateUpdate looks for
 * presses elsewhere, using focusFrame_ to leave out those on the field itself.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf.h"
#include "engine/input/Input.h"

namespace engine {

ENGINE_REGISTER(InputField) {
    // Bound to the member directly, not through Set, so a value written this way is not shown
    // until Show runs, as it does in OnEnable.
    t.Field("text", &InputField::text_);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("contentType", &InputField::contentType);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("readOnly", &InputField::readOnly);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {

// Counts in the unit characterLimit uses, so a character of several bytes takes one place.
size_t CountCodePoints(const std::string& s) {
    size_t n = 0, pos = 0;
    while (pos < s.size()) {
        utf::DecodeUtf8(s, pos);
        ++n;
    }
    return n;
}

// Steps back over continuation bytes to the lead byte, so no half character is left: "a€" is four
// bytes, and cutting from index 1 leaves "a".
void DropLastCodePoint(std::string& s) {
    if (s.empty()) return;
    size_t pos = s.size() - 1;
    while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
    s.erase(pos);
}

}  // namespace

// Judges c as an addition at the end of current: a minus fits only in an empty text, and a decimal
// point only once.
bool InputField::Accepts(InputContentType type, const std::string& current, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // line breaks and control characters never go in
    switch (type) {
        case InputContentType::Standard:
            return true;
        case InputContentType::IntegerNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty());
        case InputContentType::DecimalNumber:
            if (c >= U'0' && c <= U'9') return true;
            if (c == U'-') return current.empty();
            return c == U'.' && current.find('.') == std::string::npos;
    }
    return false;
}

void InputField::SetText(const std::string& value) { Set(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Set(value, false); }

// An unchanged value raises nothing, so a listener that sets the same text again does not loop.
// Neither Accepts nor characterLimit is applied here; those hold for typed text only.
void InputField::Set(const std::string& value, bool notify) {
    if (value == text_) return;
    text_ = value;
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusFrame_ = Time::frameCount();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at once and
    // onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Marks a press on the focused field, so that LateUpdate does not take it for one elsewhere
    // and end the edit.
    if (focused_) focusFrame_ = Time::frameCount();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    // Disabling a focused field finishes its edit, so onEndEdit still goes out.
    DeactivateInputField();
    Selectable::OnDisable();
}

// Skips characters that do not fit but stops at the limit: with a limit of 5, "abc" plus "defg"
// becomes "abcde". Listeners get one change event for the whole batch.
void InputField::Type(const std::string& utf8) {
    std::string next = text_;
    size_t count = CountCodePoints(next);
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = utf::DecodeUtf8(utf8, pos);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(contentType, next, c)) continue;
        utf::AppendUtf8(next, c);
        ++count;
    }
    SetText(next);
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        if (!Input::inputString().empty()) Type(Input::inputString());
        // Handled after the typed text, so a Backspace in the same frame removes the newest
        // character.
        if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
            std::string next = text_;
            DropLastCodePoint(next);
            SetText(next);
        }
    }
    // Return and Escape both keep the text as it stands, and both work on a read-only field.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // The press that focuses the field comes in the same frame as this check.
    if (focused_ && Input::GetMouseButtonDown(0) && focusFrame_ != Time::frameCount()) DeactivateInputField();
}

}  // namespace engine
