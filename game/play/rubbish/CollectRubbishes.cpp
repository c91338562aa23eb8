/*
 * Retags its object once at start, so that StopCube's tag test accepts its collider.
 */
#include "game/play/rubbish/CollectRubbishes.h"

ENGINE_REGISTER(CollectRubbishes) {}

void CollectRubbishes::Start() { gameObject().tag = kTag; }
