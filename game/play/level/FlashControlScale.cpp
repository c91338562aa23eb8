/*
 * Start records the object's initial local scale, replacing any registered value.
 */
#include "game/play/level/FlashControlScale.h"

ENGINE_REGISTER(FlashControlScale) { t.Field("localScale", &FlashControlScale::localScale); }

void FlashControlScale::Start() { localScale = transform().localScale(); }
