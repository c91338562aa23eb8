#include "game/play/level/HitOther.h"

ENGINE_REGISTER(HitOther) {}

void HitOther::OnCollisionEnter(const engine::Collision&) { engine::Log::Info("lose", this); }
