#pragma once
// One element of a drop-down list (also used as the list's selection box): a label, an optional
// check mark shown exactly while the element is on, and a toggle event raised by the toggling
// operations. Scenes bind an element's click to Toggle and its toggleEvent to the list.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class DropDownItemElement : public engine::Component {
    ENGINE_COMPONENT(DropDownItemElement, engine::Component)

public:
    engine::Ref<engine::Image> checkImage;  // optional
    engine::Ref<engine::Text> elementText;  // the label
    engine::Ref<engine::RectTransform> _elementRect;
    engine::Event<> toggleEvent;
    bool _isOn = true;

    // The element's own rectangle, looked up once.
    engine::Ref<engine::RectTransform> elementRect();
    // The label; writing it also renames the element's object.
    std::string text() const;
    void SetText(const std::string& value);
    // Width and height of the element's rectangle.
    engine::Vector2 size();

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);  // a different value raises toggleEvent; the same does nothing
    void Toggle();             // inverts and always raises
    void Toggle(bool flag) { SetIsOn(flag); }
    void SetToggleWithoutEvent(bool targetFlag);

    // Label equality, exact and case-sensitive.
    bool Equals(const std::string& value) const;
    bool Equals(const DropDownItemElement& other) const { return Equals(other.text()); }

    void UpdateCheckImage();

private:
    void OnToggle();
};
