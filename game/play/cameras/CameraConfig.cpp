#include "game/play/cameras/CameraConfig.h"

#include "engine/render/Camera.h"

ENGINE_REGISTER(CameraConfig) {}  // no scene fields: the aspect ratio is fixed

void CameraConfig::Start() { GetComponent<engine::Camera>()->SetAspect(1.6666f); }
