/*
 * Registers both fields by name, so reflection can reach their values.
 */
#include "promotion/ui/ResourceReadyConfig.h"

#include "engine/core/Serde.h"

ENGINE_REGISTER_RECORD(ResourceReadyConfig) {
    t.Field("gameCount", &ResourceReadyConfig::gameCount);
    t.Field("resourceTypes", &ResourceReadyConfig::resourceTypes);
}
