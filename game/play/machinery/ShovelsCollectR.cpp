/*
 * Registers the component without fields, as it holds no state.
 */
#include "game/play/machinery/ShovelsCollectR.h"

ENGINE_REGISTER(ShovelsCollectR) {}
