#pragma once
// Where the logo sits on a picture: rows from the top, columns from the left.
#include "engine/core/Reflection.h"

enum class LogoAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

ENGINE_ENUM(LogoAnchor, {"UpperLeft", LogoAnchor::UpperLeft}, {"UpperCenter", LogoAnchor::UpperCenter},
            {"UpperRight", LogoAnchor::UpperRight}, {"MiddleLeft", LogoAnchor::MiddleLeft},
            {"MiddleCenter", LogoAnchor::MiddleCenter}, {"MiddleRight", LogoAnchor::MiddleRight},
            {"LowerLeft", LogoAnchor::LowerLeft}, {"LowerCenter", LogoAnchor::LowerCenter},
            {"LowerRight", LogoAnchor::LowerRight})
