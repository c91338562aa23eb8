#pragma once
// A tab button of the more-games window: a press raises onClickEvent with the button itself
// (bound in the scene to the window), and the window switches the button's look on and off.
#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class QuelixMoregameTapButton;
using QuelixMoregameTapButtonEvent = engine::Event<engine::Ref<QuelixMoregameTapButton>>;

class QuelixMoregameTapButton : public engine::Component {
    ENGINE_COMPONENT(QuelixMoregameTapButton, engine::Component)

public:
    QuelixMoregameTapButtonEvent onClickEvent;
    engine::Ref<engine::Image> stateImage;
    engine::Sprite onStateSprite, offStateSprite;
    engine::Ref<engine::Text> stateLable;
    engine::Color onStateLableColor = engine::Color::white();
    engine::Color offStateLableColor = engine::Color::white();

    void InvokeClickEvent();             // bound to the button's click
    void SetButtonStateView(bool flag);  // on or off look; each view only when set
};
