#pragma once
// Where an interstitial is asked for. The promotion server's flag lists the positions at which
// interstitials are allowed; the name of a position is also its analytics word ("GamePlay").
#include "engine/core/Reflection.h"

enum class InterstitialAdPosition {
    SplashScreen = 1,
    GamePlay = 2,
    GamePause = 3,
    GameComplete = 4,
    GameFail = 5,
    ExitDialog = 6,
};

ENGINE_ENUM(InterstitialAdPosition, {"SplashScreen", InterstitialAdPosition::SplashScreen},
            {"GamePlay", InterstitialAdPosition::GamePlay}, {"GamePause", InterstitialAdPosition::GamePause},
            {"GameComplete", InterstitialAdPosition::GameComplete}, {"GameFail", InterstitialAdPosition::GameFail},
            {"ExitDialog", InterstitialAdPosition::ExitDialog})
