// The interface texts: every key numeric and unique, every language filled in.
#include <gtest/gtest.h>

#include <set>

#include "content_files.hpp"

namespace {

TEST(Texts, EveryKeyHasAllSevenLanguages) {
    // Compared as a list in file order, so a column that is missing, extra or out of place fails.
    const std::vector<std::string> columns = {"id",     "CHINESESIMPLIFIED", "ENGLISH", "GERMAN", "SPANISH",
                                              "FRENCH", "PORTUGUESE",        "RUSSIAN"};
    const auto table = content_test::read_table("LanguageJsonData");
    // An empty table would pass the loop below without a single check.
    ASSERT_GE(table.size(), 40u);
    std::set<std::string> keys;
    for (const auto& record : table) {
        const std::string id = record.at("id");
        SCOPED_TRACE("key " + id);
        EXPECT_EQ(content_test::member_names(record), columns);
        // Digits only and no leading zero, so one number has one spelling: "35" passes, "035" and
        // "0" fail.
        EXPECT_TRUE(!id.empty() && id.find_first_not_of("0123456789") == std::string::npos && id[0] != '0');
        EXPECT_TRUE(keys.insert(id).second) << "duplicate key";
        // Starts at 1 because column 0 is the id, checked above.
        for (std::size_t i = 1; i < columns.size(); ++i)
            EXPECT_FALSE(record[columns[i]].get<std::string>().empty()) << columns[i];
    }
}

TEST(Texts, PricesMatchTheGame) {
    // The skip dialog quotes the cost the game charges: 50 diamonds.
    for (const auto& record : content_test::read_table("LanguageJsonData")) {
        const std::string id = record["id"];
        // Only the texts under keys 35 and 36 quote the cost; other records are skipped.
        const char* cost = id == "35" || id == "36" ? "50" : nullptr;
        if (!cost) continue;
        for (auto it = record.begin(); it != record.end(); ++it)
            if (it.key() != "id") {
                // The number may stand anywhere in the sentence, since word order differs between
                // languages.
                EXPECT_NE(it.value().get<std::string>().find(cost), std::string::npos) << id << " " << it.key();
            }
    }
}

}  // namespace
