/*
 * Checks that text which is not valid UTF-8 gets repaired with replacement characters, both by
 * calling ToValidUtf8 directly and by sending the same string through Log::Error. One test body
 * runs for every row of a table of inputs and expected outputs. The LogCapture exists before the
 * error is logged and holds the entry that is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

// The name becomes the test's suffix, so GoogleTest needs it unique and free of spaces.
struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};

class LogLinesAreUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(LogLinesAreUtf8, BadBytesBecomeReplacementCharacters) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(hx::ToValidUtf8(c.in), c.out);
    hx::LogCapture log;
    hx::Log::SetStderrEnabled(false);
    hx::Log::Error(c.in);
    // Back on before the ASSERT, which returns from the test on failure and would leave stderr off
    // for later cases.
    hx::Log::SetStderrEnabled(true);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, c.out);
}

const std::string kFFFD = "\xEF\xBF\xBD";

// Bad bytes are replaced one for one: the two bytes E4 B8 of an unfinished character give two
// kFFFD, not one. "a\xFF" and "b" are separate literals because the hex escape would take the b as
// another digit. The NUL row passes a length of 3, since a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(Cases, LogLinesAreUtf8,
                         ::testing::Values(Utf8Case{"Ascii", "plain line", "plain line"},
                                           Utf8Case{"Chinese", "配置加载完成", "配置加载完成"},
                                           Utf8Case{"FourByte", "\xF0\x9F\x8E\xB2 and \xF4\x8F\xBF\xBF",
                                                    "\xF0\x9F\x8E\xB2 and \xF4\x8F\xBF\xBF"},
                                           Utf8Case{"LoneByte",
                                                    "a\xFF"
                                                    "b",
                                                    "a" + kFFFD + "b"},
                                           Utf8Case{"LeadingContinuation", "\x80x", kFFFD + "x"},
                                           Utf8Case{"TruncatedAtTheEnd", "ok \xE4\xB8", "ok " + kFFFD + kFFFD},
                                           Utf8Case{"TruncatedInside",
                                                    "\xE4\xB8"
                                                    "x",
                                                    kFFFD + kFFFD + "x"},
                                           Utf8Case{"Overlong", "\xC0\xAF", kFFFD + kFFFD},
                                           Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
                                           Utf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80",
                                                    kFFFD + kFFFD + kFFFD + kFFFD},
                                           Utf8Case{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
