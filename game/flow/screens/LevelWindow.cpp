/*
 * Slides the window between two fixed positions by tween; Show's 0.3 s delay equals the length of
 * Hide's slide.
 */
#include "game/flow/screens/LevelWindow.h"

#include "engine/tween/PropTween.h"

ENGINE_REGISTER(LevelWindow) {
    t.Method("Show", &LevelWindow::Show);
    t.Method("Hide", &LevelWindow::Hide);
}

void LevelWindow::Show() {
    engine::PropTween::To(transform(), 0.4f, engine::PropParams().Prop("position", kShown).SetDelay(0.3f));
}

void LevelWindow::Hide() { engine::PropTween::To(transform(), 0.3f, "position", kHidden); }
