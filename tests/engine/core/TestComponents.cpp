/*
 * Registers the recorder's fields and methods by name, so that scene files can fill them and
 * events can call them, and holds the shared call log.
 */
#include "tests/engine/core/TestComponents.h"

namespace coretest {

std::vector<std::string>& Calls() {
    // Lives for the whole process, so entries stay until a test clears them.
    static std::vector<std::string> calls;
    return calls;
}

ENGINE_REGISTER(Recorder) {
    t.Field("value", &Recorder::value);
    t.Field("label", &Recorder::label);
    t.Field("other", &Recorder::other);
    t.Field("peer", &Recorder::peer);
    t.Field("numbers", &Recorder::numbers);
    t.Field("onFire", &Recorder::onFire);
    t.Method("Tick", &Recorder::Tick);
    t.Method("Fire", &Recorder::Fire);
    t.Method("SetValue", &Recorder::SetValue);
}

}  // namespace coretest
