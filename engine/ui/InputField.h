#pragma once
// A one-line text box on a canvas. A click focuses it; while focused it takes the text the
// keyboard types (Input::inputString) and Backspace, and Return, Escape, a press elsewhere or
// being disabled ends the edit. onValueChanged follows every change of the text, onEndEdit
// carries the text once when an edit ends. Text set by code is kept as given; typed text is
// filtered by the content type and cut at the character limit.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

class InputField : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField, Selectable)

public:
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // characters a player may type; 0: no limit
    bool readOnly = false;   // focuses, but typing changes nothing
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);  // onValueChanged when it differs
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();  // ends a running edit (onEndEdit)
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;

    // Whether typed text may be appended to current under the content type (a sign only first,
    // one decimal point).
    static bool Accepts(InputContentType type, const std::string& current, char32_t c);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;      // typing and the keys that end the edit
    void LateUpdate() override;  // a press that did not land here ends the edit

private:
    void Set(const std::string& value, bool notify);
    void Show();
    void Type(const std::string& utf8);

    std::string text_;
    bool focused_ = false;
    int focusFrame_ = -1;  // the frame of the press or click that focused or kept it
};

}  // namespace engine

ENGINE_ENUM(engine::InputContentType, {"Standard", engine::InputContentType::Standard},
            {"IntegerNumber", engine::InputContentType::IntegerNumber},
            {"DecimalNumber", engine::InputContentType::DecimalNumber})
