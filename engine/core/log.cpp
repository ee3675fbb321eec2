/*
 * Turns each message into well-formed UTF-8, prints it to stderr if the settings allow, and hands
 * it to the registered sinks. The sink list and the stderr settings share one process-wide state
 * behind one mutex, while a capture guards its entries with a mutex of its own. Info, Warning and
 * Error all go through Log::Write. A capture registers itself when constructed and unregisters
 * when destroyed, so it needs no setup calls.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace hx {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
    LogLevel minimumStderr = LogLevel::Info;
};

// Built on first use, so code that logs during static initialisation still finds a constructed
// state.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 (overlong forms, surrogates and
// values above U+10FFFF are not well-formed).
size_t SequenceLength(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    size_t n;
    // Range allowed for the second byte only. Some lead bytes narrow it: E0 needs at least A0 and
    // F0 at least 90 (no overlong forms), ED at most 9F (no surrogates), F4 at most 8F (nothing
    // above U+10FFFF).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c == 0xE0)
        n = 3, lo = 0xA0;
    else if (c == 0xED)
        n = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
        n = 3;
    else if (c == 0xF0)
        n = 4, lo = 0x90;
    else if (c == 0xF4)
        n = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
        n = 4;
    else
        return 0;
    // The size test comes first so that b(1) is not read past the end of a cut-off sequence.
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    size_t copied = 0;  // text[0, copied) has been handled
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text.substr(i));
        if (n > 0) {
            i += n;
            continue;
        }
        if (out.empty()) out.reserve(text.size() + 8);
        // Valid runs are copied in one piece when a bad byte ends them. For "a\xFFb", "a" is
        // copied at i = 1, the replacement follows, copied becomes 2, and "b" is appended after
        // the loop.
        out.append(text.substr(copied, i - copied));
        out += "\xEF\xBF\xBD";
        // Skips one byte only, so a valid sequence right after the bad byte is still recognised. A
        // cut-off E2 82 at the end gives two replacements.
        copied = ++i;
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogEntry entry{level, ToValidUtf8(text)};
    std::vector<LogSink*> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.stderrEnabled && level >= s.minimumStderr) {
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(entry.text.size()), entry.text.data());
        }
        // The sinks are called from a copy after the lock is released, so a sink may itself log or
        // change the sink list without deadlocking on this mutex.
        sinks = s.sinks;
    }
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    // Removes every registration of the sink. One added twice gets each line twice until then, and
    // one that was not added is ignored.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

void Log::SetMinimumStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimumStderr = level;
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can read it while other threads go on
    // logging.
    return entries_;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

bool LogCapture::HasLine(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace hx
