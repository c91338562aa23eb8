#pragma once
// Stand-in for the operating system's bridge to the application's own platform classes: static
// calls by class and method name that answer text. Only the calls registered here exist; any
// other name throws, as the real bridge does for a class or method it cannot find, and a test
// can make a registered call throw too. Every call is counted. State lives with the engine.
#include <string>

namespace sdk {

class OsBridge {
public:
    static constexpr const char* kDeviceInfoClass = "com.system.deviceinfo.DeviceInfo";
    static constexpr const char* kGetLocationZoneName = "getLocationZoneName";

    // The answer of className.method(); throws std::runtime_error for an unknown call or a
    // scripted failure. "getLocationZoneName" of the device-info class answers the run's zone.
    static std::string CallStatic(const std::string& className, const std::string& method);

    // Scripting: the next calls of className.method() throw with this message (empty: no more).
    static void FailStaticCall(const std::string& className, const std::string& method, const std::string& message);
    static int StaticCalls();
};

}  // namespace sdk
