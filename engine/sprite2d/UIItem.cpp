/*
 * Turns pointer reports into press, click and release events, and builds a toggle and a slider on
 * them. UIItem remembers which finger holds it and whether that finger is over it: PointerDown
 * starts the hold, PointerHeld follows it, and PointerLifted ends it, also when the item is
 * disabled. ToggleButton listens to its item's onClick, while SpriteSlider polls its items in
 * Update. SetIsOn and SetValue both update what is shown before raising their event.
 */
#include "engine/sprite2d/UIItem.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"
#include "engine/sprite2d/SpriteCamera.h"

namespace engine {

ENGINE_REGISTER(UIItem) {
    t.Field("onDown", &UIItem::onDown);
    t.Field("onUp", &UIItem::onUp);
    t.Field("onClick", &UIItem::onClick);
    t.Field("onRelease", &UIItem::onRelease);
    t.Field("clickSound", &UIItem::clickSound);
    t.Field("normalColor", &UIItem::normalColor);
    t.Field("pressedColor", &UIItem::pressedColor);
    t.Field("disabledColor", &UIItem::disabledColor);
}

ENGINE_REGISTER(ToggleButton) {
    t.Field("uiItem", &ToggleButton::uiItem);
    t.Field("onStateObject", &ToggleButton::onStateObject);
    t.Field("offStateObject", &ToggleButton::offStateObject);
    // Bound to the member, not to SetIsOn, so a value set this way raises no onToggle; OnEnable
    // shows it.
    t.Field("isOn", &ToggleButton::isOn_);
    t.Field("onToggle", &ToggleButton::onToggle);
    t.Method("Toggle", &ToggleButton::Toggle);
}

ENGINE_REGISTER(SpriteSlider) {
    t.Field("thumb", &SpriteSlider::thumb);
    t.Field("bar", &SpriteSlider::bar);
    t.Field("axis", &SpriteSlider::axis);
    t.Field("length", &SpriteSlider::length);
    t.Field("value", &SpriteSlider::value_);
    t.Field("onValueChanged", &SpriteSlider::onValueChanged);
}

// ---- UIItem ----------------------------------------------------------------------------------
namespace {
float clickVolume = 1;
// Each engine is one run of the game, so the click-sound source starts at full volume.
class ClickSoundRunState : public System {
public:
    ClickSoundRunState() { clickVolume = 1; }
};
}  // namespace

ENGINE_SYSTEM(ClickSoundRunState, 100);

void UIItem::SetClickSoundVolume(float volume) { clickVolume = Mathf::Clamp01(volume); }
float UIItem::clickSoundVolume() { return clickVolume; }

// Disabled is tested first and so wins over a press.
Color UIItem::stateColor() const {
    if (!enabled()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Color UIItem::TintOf(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto item = t->gameObject().GetComponent<UIItem>()) return item->stateColor();
    return Color::white();
}

void UIItem::PointerDown(int finger, Vector2 screen, const Ref<SpriteCamera>& camera) {
    if (isTracked()) return;  // one finger at a time
    finger_ = finger;
    pointer_ = screen;
    camera_ = camera;
    pressed_ = true;
    Ref<UIItem> self(this);
    onDown.Invoke(self);
}

// Only a change of over raises an event: sliding off gives onUp, coming back gives onDown, and
// staying put gives nothing. The finger stays tracked throughout.
void UIItem::PointerHeld(Vector2 screen, bool over) {
    pointer_ = screen;
    if (pressed_ && !over) {
        pressed_ = false;
        onUp.Invoke(Ref<UIItem>(this));
    } else if (!pressed_ && over) {
        pressed_ = true;
        onDown.Invoke(Ref<UIItem>(this));
    }
}

void UIItem::PointerLifted(bool over) {
    Ref<UIItem> self(this);
    const bool wasPressed = pressed_;
    // The hold is cleared before any event, so a listener that disables the item finds it
    // untracked in OnDisable and causes no second release.
    pressed_ = false;
    finger_ = -1;
    if (wasPressed && over) {
        onUp.Invoke(self);
        // self is tested again after each event because a listener may have destroyed the item.
        // Without click listeners there is no sound.
        if (self && !clickSound.empty() && onClick.ListenerCount() > 0) Audio::PlaySound(clickSound, clickVolume);
        if (self) onClick.Invoke(self);
    } else if (wasPressed) {
        onUp.Invoke(self);
    }
    if (self) onRelease.Invoke(self);
}

void UIItem::OnDisable() {
    if (!isTracked()) return;
    PointerLifted(false);
}

// ---- ToggleButton ----------------------------------------------------------------------------
void ToggleButton::Awake() {
    if (!uiItem) uiItem = gameObject().GetComponent<UIItem>();
}

void ToggleButton::OnEnable() {
    ShowState();
    if (!uiItem) return;
    Ref<ToggleButton> self(this);
    listener_ = uiItem->onClick.AddListener([self](Ref<UIItem>) {
        // Checked when the click arrives, so a button that is inactive by then does not flip.
        if (self && self->isActiveAndEnabled()) self->Toggle();
    });
}

// Pairs with OnEnable; a listener left behind would make the next click after re-enabling flip
// twice.
void ToggleButton::OnDisable() {
    if (uiItem) uiItem->onClick.RemoveListener(listener_);
}

void ToggleButton::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    onToggle.Invoke(Ref<ToggleButton>(this));
}

void ToggleButton::ShowState() {
    if (onStateObject) onStateObject->SetActive(isOn_);
    if (offStateObject) offStateObject->SetActive(!isOn_);
}

// ---- SpriteSlider ----------------------------------------------------------------------------
void SpriteSlider::Start() {
    // Written directly rather than through SetValue, so starting up raises no onValueChanged.
    value_ = std::isnan(value_) ? 0.0f : Mathf::Clamp01(value_);  // a scene value is clamped too
    PlaceThumb();
}

void SpriteSlider::SetValue(float v) {
    v = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);  // a 0/0 reads as the bottom
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, which puts a displaced thumb back in place.
    PlaceThumb();
    if (changed) onValueChanged.Invoke(value_);
}

void SpriteSlider::PlaceThumb() {
    if (!thumb || length <= 0) return;
    Transform& t = thumb->transform();
    // The thumb's place in the slider's space along the axis; its other coordinates stay.
    const int a = static_cast<int>(axis);
    Vector3 local = transform().InverseTransformPoint(t.position());
    // With length 4, value 0.25 lands at -2 + 1 = -1.
    local[a] = -length / 2 + value_ * length;
    t.SetPosition(transform().TransformPoint(local));
}

void SpriteSlider::Update() {
    UIItem* held = nullptr;
    // The thumb is asked first, so it wins when both are held.
    if (thumb && thumb->isTracked())
        held = thumb.get();
    else if (bar && bar->isTracked())
        held = bar.get();
    if (!held || !held->camera() || length <= 0) return;
    const Vector3 world = held->camera()->ScreenToWorldPoint(held->pointerScreenPosition());
    const Vector3 local = transform().InverseTransformPoint(world);
    const int a = static_cast<int>(axis);
    // Inverse of PlaceThumb: with length 4, a pointer at -1 gives (-1 + 2) / 4 = 0.25, and one at
    // 3 gives 1.25, which SetValue clamps to 1. No grab offset is kept, so the thumb centres on
    // the pointer along the axis.
    SetValue((local[a] + length / 2) / length);
}

}  // namespace engine
