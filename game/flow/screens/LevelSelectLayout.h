#pragma once
// The level select's paging: the scroll step between pages and between vehicle pictures, the
// levels on a page, and the colour a faded-out picture ends at.
#include "engine/core/Core.h"

namespace level_select {

inline constexpr float kPageWidth = 12.8f;  // world units between pages and between pictures
inline constexpr int kLevelsPerPage = 8;
inline const engine::Color kClearWhite{1, 1, 1, 0};

}  // namespace level_select
