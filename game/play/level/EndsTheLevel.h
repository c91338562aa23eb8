#pragma once
// Which contacts of an obstacle lose the level.
#include "engine/core/Core.h"

namespace level_obstacles {
// The vehicle (tagged "Car") or the loader's carrier (named "Carrier").
bool EndsTheLevel(const engine::Collision& collision);
}  // namespace level_obstacles
