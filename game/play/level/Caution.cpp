/*
 * Registers three object references by name; no method reads them.
 */
#include "game/play/level/Caution.h"

ENGINE_REGISTER(Caution) {
    t.Field("light", &Caution::light);
    t.Field("dark", &Caution::dark);
    t.Field("car", &Caution::car);
}
