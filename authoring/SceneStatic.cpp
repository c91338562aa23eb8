/*
 * Hands the object to static batching when the component starts.
 */
#include "authoring/SceneStatic.h"

void SceneStatic::Start() { gameObject().CombineForStaticBatching(); }

ENGINE_REGISTER(SceneStatic) {}
