/*
 * Passes a tab button's press on to its listeners, with the button as argument so that one handler
 * can serve several tabs, and swaps its picture and label colour between two looks.
 */
#include "promotion/ui/QuelixMoregameTapButton.h"

#include "engine/core/Serde.h"

ENGINE_REGISTER(QuelixMoregameTapButton) {
    t.Field("onClickEvent", &QuelixMoregameTapButton::onClickEvent);
    t.Field("stateImage", &QuelixMoregameTapButton::stateImage);
    t.Field("onStateSprite", &QuelixMoregameTapButton::onStateSprite);
    t.Field("offStateSprite", &QuelixMoregameTapButton::offStateSprite);
    t.Field("stateLable", &QuelixMoregameTapButton::stateLable);
    t.Field("onStateLableColor", &QuelixMoregameTapButton::onStateLableColor);
    t.Field("offStateLableColor", &QuelixMoregameTapButton::offStateLableColor);
    t.Method("InvokeClickEvent", &QuelixMoregameTapButton::InvokeClickEvent);
}

void QuelixMoregameTapButton::InvokeClickEvent() { onClickEvent.Invoke(engine::Ref<QuelixMoregameTapButton>(this)); }

// Changes the look only and raises no event, so the window can call it while handling a click
// without starting another change.
void QuelixMoregameTapButton::SetButtonStateView(bool flag) {
    if (stateImage) stateImage->sprite = flag ? onStateSprite : offStateSprite;
    if (stateLable) stateLable->color = flag ? onStateLableColor : offStateLableColor;
}
