#pragma once
// The promotion library's logger: every line reads "QuelixSystem:\t<message> -> Time:<seconds>"
// with the real time since start-up. Only Log obeys the debug switch; the others always write.
// Texts registered with HideInLogs (keys, secrets) are masked in every line.
#include <string>

namespace engine {
class Object;
}

class QuelixDebug {
public:
    static constexpr const char* WaitForLastOneRequest = "Wait For Last One Request";
    static constexpr const char* HasDisableQuelix = "Has Disable Quelix";
    static constexpr const char* HasReachTheEnd = "Has Reach The End";

    static bool showDebugLog();
    static void SetDebug(bool on);

    static void Log(const std::string& message, const engine::Object* context = nullptr);
    static void PrintMessage(const std::string& message, const engine::Object* context = nullptr);
    static void LogWarning(const std::string& message, const engine::Object* context = nullptr);
    static void LogError(const std::string& message, const engine::Object* context = nullptr);
    static void LogToDoTestInfo(const std::string& message, const engine::Object* context = nullptr);

    // The formatted line without its level.
    static std::string AppendInfo(const std::string& message);

    static void HideInLogs(const std::string& secret);
    static std::string Mask(std::string text);

    // A new run starts with the switch off and nothing hidden.
    static void ResetForRun();
};
