/*
 * Registers the callback base with no fields or methods.
 */
#include "services/SDKComponent.h"

ENGINE_REGISTER(SDKComponent) {}
