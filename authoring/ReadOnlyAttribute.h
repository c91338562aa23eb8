#pragma once
// Marks a registered field that the authoring tool shows but does not let anyone set:
//   t.Field("viewIndex", &UI_Game::viewIndex, ReadOnlyAttribute{});
#include "engine/core/Reflection.h"

using ReadOnlyAttribute = engine::InspectorReadOnlyAttribute;
