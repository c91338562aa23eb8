/*
 * Registers UpadateAi by name; the method writes one log line.
 */
#include "game/play/dev/Test02_v2.h"

ENGINE_REGISTER(Test02_v2) { t.Method("UpadateAi", &Test02_v2::UpadateAi); }

void Test02_v2::UpadateAi() { engine::Log::Info("Test02_v2UpadateAi", this); }
