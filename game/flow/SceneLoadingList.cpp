/*
 * Registers the scene name list with the engine as "sceneList".
 */
#include "game/flow/SceneLoadingList.h"

ENGINE_REGISTER(SceneLoadingList) { t.Field("sceneList", &SceneLoadingList::sceneList); }
