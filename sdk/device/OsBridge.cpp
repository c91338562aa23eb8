/*
 * Answers static calls by name, with scripted failures looked up first in a map held by
 * OsBridgeSystem. The system also counts the calls, including those that throw.
 */
#include "sdk/device/OsBridge.h"

#include <map>
#include <stdexcept>

#include "engine/core/Core.h"

namespace sdk {

namespace {

class OsBridgeSystem : public engine::System {
public:
    std::map<std::string, std::string> failures;  // "class.method" -> message
    int calls = 0;
};

}  // namespace

ENGINE_SYSTEM(OsBridgeSystem, 403);

namespace {
OsBridgeSystem& Bridge() {
    auto* s = engine::Engine::Get().GetSystem<OsBridgeSystem>();
    if (!s) throw std::logic_error("the OS bridge stand-in is not part of this engine");
    return *s;
}
}  // namespace

std::string OsBridge::CallStatic(const std::string& className, const std::string& method) {
    auto& s = Bridge();
    ++s.calls;
    // Checked before the known call, so a script can make even that one fail. The key is class,
    // dot, method, and must be joined the same way in FailStaticCall.
    if (auto it = s.failures.find(className + "." + method); it != s.failures.end())
        throw std::runtime_error(it->second);
    if (className == kDeviceInfoClass && method == kGetLocationZoneName) return engine::App::locationZone();
    throw std::runtime_error("no static method " + method + " in a class named " + className);
}

// A failure stays in force for repeated calls until an empty message erases it; a second message
// replaces the first.
void OsBridge::FailStaticCall(const std::string& className, const std::string& method, const std::string& message) {
    auto& f = Bridge().failures;
    if (message.empty())
        f.erase(className + "." + method);
    else
        f[className + "." + method] = message;
}

int OsBridge::StaticCalls() { return Bridge().calls; }

}  // namespace sdk
