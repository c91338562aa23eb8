#pragma once
// Press-and-release controls of the sprite kit. A UIItem beside a UICollider gets:
//   onDown    - a finger (or the mouse) pressed it, or came back onto it while still held
//   onUp      - that finger lifted over it, or slid off it
//   onClick   - lifted over it
//   onRelease - lifted anywhere after pressing it
// Every event passes the item itself and may have any number of listeners. An item that has
// click listeners is a button: a click plays its clickSound through the kit's click-sound source.
// The sprites and texts of an item (on its object and below, up to a nearer item) are drawn
// tinted by its state: pressedColor while held over it, disabledColor while it is disabled.
// ToggleButton flips on each click of its item; SpriteSlider is a 0..1 value dragged by a thumb.
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/Event.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Math.h"

namespace engine {

class SceneObject;
class SpriteCamera;

class UIItem : public Component {
    ENGINE_COMPONENT(UIItem, Component)

public:
    Event<Ref<UIItem>> onDown, onUp, onClick, onRelease;
    std::string clickSound = "click";                           // cue of a button's click; empty for a silent one
    Color normalColor = Color::white();                         // tint when neither held nor disabled
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};  // tint while held over it
    Color disabledColor = Color::white();                       // a disabled item keeps its look

    // The tint of the item's state now.
    Color stateColor() const;
    // The tint what `object` draws gets: the state colour of the nearest item on it or above it,
    // white when there is none.
    static Color TintOf(const SceneObject& object);

    // The volume of the kit's click-sound source, 0..1; every run starts at 1.
    static void SetClickSoundVolume(float volume);
    static float clickSoundVolume();

    bool isPressed() const { return pressed_; }      // held and over the item
    bool isTracked() const { return finger_ >= 0; }  // a finger that pressed it is still down
    int fingerId() const { return finger_; }
    Vector2 pointerScreenPosition() const { return pointer_; }
    const Ref<SpriteCamera>& camera() const { return camera_; }

    // Called by the sprite kit's pointer pass.
    void PointerDown(int finger, Vector2 screen, const Ref<SpriteCamera>& camera);
    void PointerHeld(Vector2 screen, bool over);
    void PointerLifted(bool over);

protected:
    void OnDisable() override;  // a held item lets go: up and release, no click

private:
    int finger_ = -1;
    bool pressed_ = false;
    Vector2 pointer_;
    Ref<SpriteCamera> camera_;
};

class ToggleButton : public Component {
    ENGINE_COMPONENT(ToggleButton, Component)

public:
    Ref<UIItem> uiItem;  // empty: the item on this object
    Ref<SceneObject> onStateObject, offStateObject;
    Event<Ref<ToggleButton>> onToggle;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onToggle when it changes
    void Toggle() { SetIsOn(!isOn_); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();
    bool isOn_ = true;
    int listener_ = 0;
};

enum class SliderAxis { Horizontal = 0, Vertical = 1 };

// The thumb moves along the slider object's own x (or y) axis, from -length/2 (value 0) to
// +length/2 (value 1). Holding the thumb or the bar makes the value follow the pointer.
class SpriteSlider : public Component {
    ENGINE_COMPONENT(SpriteSlider, Component)

public:
    Ref<UIItem> thumb;
    Ref<UIItem> bar;
    SliderAxis axis = SliderAxis::Horizontal;
    float length = 1;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped; moves the thumb; raises onValueChanged when it changes

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceThumb();
    float value_ = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::SliderAxis, {"Horizontal", engine::SliderAxis::Horizontal},
            {"Vertical", engine::SliderAxis::Vertical})
