#pragma once
// Which more-games screen a more-games entry opens.
#include "engine/core/Reflection.h"

enum class MoreGameDialogType {
    TapSperatorMoreGame = 0,  // the promotion library's more-games window
    SplashMoreGameList = 1,   // the more-games list
};

ENGINE_ENUM(MoreGameDialogType, {"TapSperatorMoreGame", MoreGameDialogType::TapSperatorMoreGame},
            {"SplashMoreGameList", MoreGameDialogType::SplashMoreGameList})
