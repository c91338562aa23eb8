#include "game/play/cameras/CameraConfig.h"

#include "engine/render/Camera.h"

ENGINE_REGISTER(CameraConfig) {}

void CameraConfig::Start() { GetComponent<engine::Camera>()->SetAspect(1.6666f); }
