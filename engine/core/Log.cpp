#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Workers log too (SDK continuations, downloads): lines reach the sinks one at a time, so no sink
// needs a lock of its own. Recursive, since a sink may add or remove sinks.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextId = 1;
bool echo = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogLine line{level, std::string(text), context ? context->name : std::string()};
    std::lock_guard lock(Mutex());
    if (echo) {
        if (line.context.empty())
            std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
        else
            std::fprintf(stderr, "%s%s (%s)\n", Prefix(level), line.text.c_str(), line.context.c_str());
    }
    // A copy, since a sink may change the list while the line goes round.
    const std::vector<SinkEntry> sinks = Sinks();
    for (auto& s : sinks) s.sink(line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(Mutex());
    int id = nextId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(Mutex());
    std::erase_if(Sinks(), [id](const SinkEntry& s) { return s.id == id; });
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(Mutex());
    echo = on;
}

}  // namespace engine
