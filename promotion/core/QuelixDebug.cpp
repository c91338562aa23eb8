/*
 * Puts a prefix and a time on each message and passes it to the engine log. All levels build their
 * text through AppendInfo, which masks last, so strings given to HideInLogs are starred out; only
 * Log depends on the debug switch.
 */
#include "promotion/core/QuelixDebug.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

namespace {
bool debugOn = false;
std::vector<std::string>& Hidden() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::vector<std::string> hidden;
    return hidden;
}

}  // namespace

bool QuelixDebug::showDebugLog() { return debugOn; }
void QuelixDebug::SetDebug(bool on) { debugOn = on; }

std::string QuelixDebug::AppendInfo(const std::string& message) {
    // Messages may come while no engine is running; they get time 0.
    float now = engine::Engine::Current() ? engine::Time::realtimeSinceStartup() : 0.0f;
    return Mask("QuelixSystem:\t" + message + " -> Time:" + engine::text::Float(now));
}

void QuelixDebug::Log(const std::string& message, const engine::Object* context) {
    if (debugOn) engine::Log::Info(AppendInfo(message), context);
}
void QuelixDebug::PrintMessage(const std::string& message, const engine::Object* context) {
    engine::Log::Info(AppendInfo(message), context);
}
void QuelixDebug::LogWarning(const std::string& message, const engine::Object* context) {
    engine::Log::Warning(AppendInfo(message), context);
}
void QuelixDebug::LogError(const std::string& message, const engine::Object* context) {
    engine::Log::Error(AppendInfo(message), context);
}
void QuelixDebug::LogToDoTestInfo(const std::string& message, const engine::Object* context) {
    engine::Log::Warning(" <- todo test log -> " + AppendInfo(message), context);
}

void QuelixDebug::HideInLogs(const std::string& secret) {
    // An empty string matches at every position, so Mask would insert stars without end.
    if (secret.empty()) return;
    for (auto& h : Hidden())
        if (h == secret) return;
    Hidden().push_back(secret);
}

std::string QuelixDebug::Mask(std::string text) {
    for (const auto& h : Hidden())
        for (size_t pos = text.find(h); pos != std::string::npos; pos = text.find(h, pos + 3))
            text.replace(pos, h.size(), "***");
    return text;
}

void QuelixDebug::ResetForRun() {
    debugOn = false;
    // Strings to hide must be registered again after a reset.
    Hidden().clear();
}
