/*
 * Registers the component and its sprite field with the engine.
 */
#include "game/flow/SetEnglishVersion.h"

ENGINE_REGISTER(SetEnglishVersion) { t.Field("sprite", &SetEnglishVersion::sprite); }
