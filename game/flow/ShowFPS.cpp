/*
 * Averages the frame rate over stretches of real time: Update counts frames, and the text is
 * rewritten each frame with the last average.
 */
#include "game/flow/ShowFPS.h"

#include <cstdio>

ENGINE_REGISTER(ShowFPS) {
    t.Field("f_UpdateInterval", &ShowFPS::f_UpdateInterval);
    t.Field("fpsText", &ShowFPS::fpsText);
}

void ShowFPS::Start() {
    f_LastInterval = engine::Time::realtimeSinceStartup();
    i_Frames = 0;
    transform().SetLocalScale(engine::Vector3::zero());
}

void ShowFPS::Update() {
    ++i_Frames;
    const float now = engine::Time::realtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time really elapsed, not the nominal interval: 31 frames in 0.52 s give
        // 59.62.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
    if (!fpsText) return;
    char text[48];
    std::snprintf(text, sizeof text, "FPS:%.2f", f_Fps);
    fpsText->text = text;
    fpsText->Commit();
}
