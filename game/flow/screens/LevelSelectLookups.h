#pragma once
// What the level select's components look up on their objects: the number at the end of an
// object's name, the first sprite of an object, and a vehicle picture by its 1-based index.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

namespace level_select {

// The integer of the last `digits` characters of the object's name; 0 with an error line when
// the name is shorter or those characters are no number.
int NumberFromName(const engine::SceneObject& object, size_t digits);
// The first sprite on the object or below it (inactive ones included); empty when none.
engine::Ref<engine::SpriteRenderer> FirstSprite(const engine::SceneObject& object);
// Element `oneBased` - 1 of a picture list, or empty with an error line naming `what` when the
// index is outside the list or the entry is missing.
engine::Ref<engine::SceneObject> Picture(const std::vector<engine::Ref<engine::SceneObject>>& pictures, int oneBased,
                                         const std::string& what, const engine::Object* context);

}  // namespace level_select
