#pragma once
// The preview and the gallery stop the game while they are shown, through a freeze lock on their
// own object, and give it back its own wanted scale when they close.
#include "engine/core/SceneObject.h"

namespace screenshot {

// Takes a freeze lock on the object and stops the game now; false when no lock could be added.
bool HoldGameTime(engine::SceneObject& owner);
// Lets the lock go; the game's own wanted scale comes back at once when no other lock holds it.
void ReleaseGameTime(engine::SceneObject& owner);

}  // namespace screenshot
