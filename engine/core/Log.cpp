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

// Everything logs from the main thread today; the sink list is guarded so another thread may too.
std::mutex& Mutex() {
    static std::mutex m;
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
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard lock(Mutex());
        if (echo) {
            if (line.context.empty())
                std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
            else
                std::fprintf(stderr, "%s%s (%s)\n", Prefix(level), line.text.c_str(), line.context.c_str());
        }
        sinks = Sinks();
    }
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
