// Trimming and reading whole strings as numbers: what the tables, the automation scripts and the
// animation events accept, and what they refuse.
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/text.h"

namespace {

TEST(TextTest, TrimDropsEveryKindOfBlankAroundOnly) {
    EXPECT_EQ(hx::text::Trim(" \t\r\n\v\fa b\f\v\n\r\t "), "a b");
    EXPECT_EQ(hx::text::Trim(" \t "), "");
    EXPECT_EQ(hx::text::Trim(""), "");
}

TEST(TextTest, WholeStringNumbers) {
    struct Case {
        const char* text;
        std::optional<int32_t> whole;   // nothing around the number
        std::optional<int32_t> number;  // blanks and one '+' allowed
    } cases[] = {
        {"42", 42, 42},
        {"-7", -7, -7},
        {" 42 ", std::nullopt, 42},
        {"+5", std::nullopt, 5},
        {"+-5", std::nullopt, std::nullopt},
        {"++5", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},  // out of range
        {"1.5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hx::text::ParseWhole<int32_t>(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(hx::text::ParseNumber<int32_t>(c.text), c.number) << '"' << c.text << '"';
    }
    EXPECT_EQ(hx::text::ParseWhole<uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(hx::text::ParseWhole<float>("2.5e1"), 25.0f);
    EXPECT_EQ(hx::text::ParseWhole<float>("inf"), std::nullopt);
    EXPECT_EQ(hx::text::ParseWhole<double>("nan"), std::nullopt);
    EXPECT_EQ(hx::text::ParseWhole<double>("1e999"), std::nullopt);
}

}  // namespace
