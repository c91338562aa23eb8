#pragma once
// Log lines of the system: info, warning and error, each with an optional context object.
// Lines go to standard error and to every sink installed (tests capture them this way).
//
// Thread: any. Lines reach the sinks one at a time whichever thread writes them (a sink then runs
// on that thread), so a sink needs no lock of its own; a sink must not wait for another thread
// that logs.
// Ownership: the log keeps a copy of each sink until RemoveSink; it never owns the context object,
// which only lends its name to the line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard error output can be silenced (tests keep it on; benchmarks turn it off).
    static void SetEcho(bool echo);
};

}  // namespace engine
