/*
 * Holds the on/off state of one list element and keeps its check image in step with it. The
 * toggling operations change _isOn first and then go through OnToggle, which raises toggleEvent
 * and refreshes the image. SetToggleWithoutEvent refreshes the image too but skips the event.
 */
#include "ui/DropDownItemElement.h"

ENGINE_REGISTER(DropDownItemElement) {
    t.Field("checkImage", &DropDownItemElement::checkImage);
    t.Field("elementText", &DropDownItemElement::elementText);
    t.Field("toggleEvent", &DropDownItemElement::toggleEvent);
    t.Field("_isOn", &DropDownItemElement::_isOn);
    // "Toggle" with a bool argument sets the state, without one it inverts it.
    t.Method("Toggle", [](DropDownItemElement& e, const engine::Value& arg) {
        if (std::holds_alternative<bool>(arg))
            e.Toggle(std::get<bool>(arg));
        else
            e.Toggle();
    });
    t.Method("SetIsOn",
             [](DropDownItemElement& e, const engine::Value& arg) { e.SetIsOn(engine::ValueAs<bool>(arg)); });
    t.Method("SetToggleWithoutEvent", [](DropDownItemElement& e, const engine::Value& arg) {
        e.SetToggleWithoutEvent(engine::ValueAs<bool>(arg));
    });
}

engine::Ref<engine::RectTransform> DropDownItemElement::elementRect() {
    if (!_elementRect) _elementRect = GetComponent<engine::RectTransform>();
    return _elementRect;
}

// An element without a label reads as an empty string, and Equals compares against that.
std::string DropDownItemElement::text() const { return elementText ? elementText->text : std::string(); }

void DropDownItemElement::SetText(const std::string& value) {
    if (elementText) elementText->text = value;
    gameObject().name = value;
}

engine::Vector2 DropDownItemElement::size() {
    auto rect = elementRect();
    if (!rect) return {};
    const engine::Rect r = rect->rect();
    return {r.width, r.height};
}

void DropDownItemElement::SetIsOn(bool value) {
    // Stops a listener that writes the same value back from raising the event again; Toggle() has
    // no such guard.
    if (value == _isOn) return;
    _isOn = value;
    OnToggle();
}

void DropDownItemElement::Toggle() {
    _isOn = !_isOn;
    OnToggle();
}

void DropDownItemElement::SetToggleWithoutEvent(bool targetFlag) {
    _isOn = targetFlag;
    UpdateCheckImage();
}

bool DropDownItemElement::Equals(const std::string& value) const { return text() == value; }

void DropDownItemElement::UpdateCheckImage() {
    if (checkImage) checkImage->SetEnabled(_isOn);
}

void DropDownItemElement::OnToggle() {
    // The image is refreshed after the event, from the value _isOn has by then, so a change made
    // by a listener during Invoke is shown too.
    toggleEvent.Invoke();
    UpdateCheckImage();
}
