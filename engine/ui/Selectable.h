/*
 * Holds the shared pointer and tint logic in a base class that the concrete controls extend with a
 * click handler. Each control stores only raw flags; its state is worked out when asked for, so it
 * cannot go stale. A toggle and its group refer to each other: the toggle names its group, and the
 * group lists the toggles that have registered while enabled.
 */
#pragma once
// Controls: a selectable reacts to the pointer when it is interactable (its own flag and every
// canvas group above) and tints its target graphic by state (normal, highlighted, pressed,
// disabled). Button raises onClick on a click; Toggle flips isOn (within its group).
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

// One tint per state. The chosen colour is multiplied by colorMultiplier before it goes to the
// graphic.
struct ColorBlock {
    ENGINE_RECORD(ColorBlock)
public:
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_COMPONENT(Selectable, Component)

public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    // Read afresh at each visual update, so edits made at run time show up by the next LateUpdate.
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Looks up the canvas groups on every call, so the answer follows changes above this object.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;  // follows interactable changes made by code
    void UpdateVisual();

private:
    // Raw pointer facts, tracked even while the control is not interactable; currentSelectionState
    // decides what they mean.
    bool pointerDown_ = false, pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)

public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle, Selectable)

public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    // Skips the events, including those of toggles the group switches off as a result, but still
    // applies the group's rule.
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The group switches members off by writing isOn_ and calling PlayEffect itself.
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();
    bool isOn_ = true;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)

public:
    // When false, switching off the last toggle that is on is undone. It does not turn one on in a
    // group where none is on to begin with.
    bool allowSwitchOff = false;

    // Switches off every registered toggle except the given one, which has to be on already.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    // Enabled toggles in the order they registered, without duplicates. Entries may be empty, so
    // each use tests them first.
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

ENGINE_ENUM(engine::SelectableTransition, {"None", engine::SelectableTransition::None},
            {"ColorTint", engine::SelectableTransition::ColorTint},
            {"SpriteSwap", engine::SelectableTransition::SpriteSwap},
            {"Animation", engine::SelectableTransition::Animation})
