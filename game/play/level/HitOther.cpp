#include "game/play/level/HitOther.h"

ENGINE_REGISTER(HitOther) {}  // no scene fields, nothing called by name

void HitOther::OnCollisionEnter(const engine::Collision&) { engine::Log::Info("lose", this); }
