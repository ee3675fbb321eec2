// The run-time's log: info, warning and error lines to stderr, and to any sinks (tests capture with LogCapture).
// Thread-safe; a line is one text without its trailing newline, and always valid UTF-8: bytes that do not
// form UTF-8 (a file's raw bytes quoted in a message) are written as U+FFFD.
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

enum class LogLevel { Info, Warning, Error };

// `text` with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Stderr output can be silenced (benchmarks); sinks still receive every line.
    static void SetStderrEnabled(bool enabled);
    static void SetMinimumStderrLevel(LogLevel level);
};

// Collects every line written while it lives.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;  // some line contains text
    bool HasLine(std::string_view text) const;   // some line equals text
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace hx
