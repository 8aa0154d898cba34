/*
 * Passes each log line to stderr and to a table of sinks keyed by id, all held in one process-wide
 * registry. write() runs the sinks in the writing thread while it holds the registry's mutex,
 * which also guards adding and removing them. LogCapture is one such sink: it copies lines into
 * its own list under a second mutex, so its queries can run while other threads log.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::atomic<bool> console{true};
};

Registry& registry() {
    // Built on first use, so logging also works from the static initializers of other source
    // files.
    static Registry r;
    return r;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    Registry& r = registry();
    LogLine line{level, std::string(text)};
    std::lock_guard lock(r.mutex);
    if (r.console.load()) {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.text.c_str());
    }
    // Sinks run under the lock, in the order of their ids. The mutex is not recursive, so a sink
    // must not write to the log or add or remove sinks.
    for (auto& [id, sink] : r.sinks) sink(line);
}

int Log::addSink(Sink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    int id = r.nextId++;
    r.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.erase(id);
}

void Log::setConsoleEnabled(bool enabled) { registry().console = enabled; }

LogCapture::LogCapture() {
    sinkId_ = Log::addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// removeSink() waits for a write in progress, so the sink, which holds a pointer to this object,
// is no longer called once the members are destroyed.
LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
