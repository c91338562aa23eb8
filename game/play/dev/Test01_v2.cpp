/*
 * Registers UpadateAi by name; the method writes one log line.
 */
#include "game/play/dev/Test01_v2.h"

ENGINE_REGISTER(Test01_v2) { t.Method("UpadateAi", &Test01_v2::UpadateAi); }

void Test01_v2::UpadateAi() { engine::Log::Info("Test01_v2UpadateAi", this); }
