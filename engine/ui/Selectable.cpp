/*
 * Keeps pointer flags per control, derives one state from them and tints the target graphic to
 * match. Tints are applied on each pointer event and again in every LateUpdate, since a canvas
 * group above can change without telling the control. Clicks are checked separately, when they
 * arrive. Toggles in a group pass through Toggle::Set, which asks the group whether the change may
 * stand and has it switch the others off.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

ENGINE_REGISTER_RECORD(ColorBlock) {
    t.Field("normalColor", &ColorBlock::normalColor);
    t.Field("highlightedColor", &ColorBlock::highlightedColor);
    t.Field("pressedColor", &ColorBlock::pressedColor);
    t.Field("selectedColor", &ColorBlock::selectedColor);
    t.Field("disabledColor", &ColorBlock::disabledColor);
    t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    t.Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENGINE_REGISTER(Selectable) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphic);
}

ENGINE_REGISTER(Button) { t.Field("onClick", &Button::onClick); }

// isOn_ is bound directly, past Set, so the group rule and the event do not run; OnEnable and
// Start bring the check mark in line.
ENGINE_REGISTER(Toggle) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

ENGINE_REGISTER(ToggleGroup) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

// ---- Selectable ------------------------------------------------------------------------------
void Selectable::Awake() {
    // A graphic that is already assigned wins; otherwise the one on the same object is used, if
    // there is one.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
    // Reset here so that the control does not come back pressed or highlighted when it is enabled
    // again.
    pointerDown_ = pointerInside_ = false;
    UpdateVisual();
}

void Selectable::LateUpdate() { UpdateVisual(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectOn(gameObject()).interactable; }

// The order is the priority: a disabled control shows as disabled even while held, and a press
// outranks hovering, so a control stays pressed when the pointer slides off it.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
    // With any other transition the graphic's colour is left as it is.
    if (transition != SelectableTransition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        default:
            break;
    }
    targetGraphic->CrossFadeColor(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    // Other buttons do not change the state, and OnPointerUp filters the same way, so releasing
    // the right button cannot end a left press.
    if (e.button != PointerButton::Left) return;
    pointerDown_ = true;
    UpdateVisual();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    UpdateVisual();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual();
}

// ---- Button ----------------------------------------------------------------------------------
void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----------------------------------------------------------------------------------
void Toggle::Start() { PlayEffect(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Only enabled toggles belong to the group's list, so a disabled one neither counts as on nor
    // gets switched off by the others.
    if (group) group->RegisterToggle(*this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (group) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// Applies a change under the group's rule. If the only toggle that is on is switched off and
// allowSwitchOff is false, no toggle is on any more, so it is set back to on and its listeners
// receive true. A toggle that is not active skips the rule.
void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Has to be stored before the group is asked, because AnyTogglesOn reads this toggle too.
    isOn_ = value;
    if (group && isActiveAndEnabled()) {
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn_ = true;
            // The others go off first, so their events arrive before this toggle's own.
            group->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    // The mark is hidden by its alpha alone; its object stays active.
    if (graphic) graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- ToggleGroup -----------------------------------------------------------------------------
void ToggleGroup::RegisterToggle(Toggle& t) {
    // Enabling a toggle again must not list it twice.
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.get() == &t; }))
        toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Walks a copy, because a listener may enable or disable toggles and so change the list during
    // the loop.
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.get() != &on && t->isOn()) {
            // Written directly instead of through Set, so the group rule is not run again for each
            // toggle that goes off.
            t->isOn_ = false;
            t->PlayEffect();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Lifted for the loop; otherwise the last toggle still on would be switched back on by Set.
    // The previous setting is restored afterwards.
    allowSwitchOff = true;
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->Set(false, notify);
    allowSwitchOff = old;
}

}  // namespace engine
