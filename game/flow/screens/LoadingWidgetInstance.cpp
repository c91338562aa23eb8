#include "game/flow/screens/LoadingWidgetInstance.h"

ENGINE_REGISTER(LoadingWidgetInstance) {}

void LoadingWidgetInstance::Update() { engine::Log::Info("Update Instantiate", this); }
