/*
 * Registers the component without fields, so its stream is not exposed.
 */
#include "authoring/NetBitStreamHolder.h"

ENGINE_REGISTER(NetBitStreamHolder) {}
