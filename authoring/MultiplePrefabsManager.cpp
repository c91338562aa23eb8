/*
 * Registers the marker type, with no fields or commands of its own.
 */
#include "authoring/MultiplePrefabsManager.h"

ENGINE_REGISTER(MultiplePrefabsManager) {}
