#include "game/flow/screens/LoadingWidgetInstance.h"

ENGINE_REGISTER(LoadingWidgetInstance) {}  // no scene fields, nothing called by name

void LoadingWidgetInstance::Update() { engine::Log::Info("Update Instantiate", this); }
