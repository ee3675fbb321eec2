// Shared by the libFuzzer targets: the log goes quiet, and every line written while a target runs must be
// valid UTF-8 (a line that is not stops the run as a finding).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace fuzz {

class Utf8Check final : public hx::LogSink {
public:
    void Write(const hx::LogEntry& entry) override {
        if (hx::ToValidUtf8(entry.text) != entry.text) {
            std::fprintf(stderr, "log line is not valid UTF-8\n");
            std::abort();
        }
    }
};

// Once per process: stderr off, the UTF-8 check on.
inline void QuietLog() {
    static const bool done = [] {
        hx::Log::SetStderrEnabled(false);
        static Utf8Check check;
        hx::Log::AddSink(&check);
        return true;
    }();
    (void)done;
}

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The input cut at NUL bytes: the pieces of a multi-part input (arguments, rows).
inline std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nul = text.find('\0', start);
        out.emplace_back(text.substr(start, nul == std::string_view::npos ? text.npos : nul - start));
        if (nul == std::string_view::npos) return out;
        start = nul + 1;
    }
}

}  // namespace fuzz
