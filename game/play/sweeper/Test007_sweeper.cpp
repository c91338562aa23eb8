#include "game/play/sweeper/Test007_sweeper.h"

ENGINE_REGISTER(Test007_sweeper) {}  // no fields or methods: it only writes to the log

void Test007_sweeper::Awake() { engine::Log::Info(kAwakeWord, this); }
void Test007_sweeper::Start() { engine::Log::Info(kStartWord, this); }
