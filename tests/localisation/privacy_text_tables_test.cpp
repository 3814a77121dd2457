/*
 * Checks the privacy text tables as data, without going through the lookup. Each table becomes a
 * map from key to text, which is compared with the English one: which keys it holds, that no text
 * is empty, and that the long sentences are translated. The sets of keys are exact, so adding a
 * text to one table means changing the expectations here too.
 */
#include "localisation/privacy_text_tables.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace purrlens {
namespace {

using Lang = PrivacyLocalizator::Language;

// Turns a table into a map and reports repeated keys on the way: emplace returns false for a key
// already present and keeps the first text. The map holds views, so the table's strings must
// outlive it.
std::map<std::string_view, std::string_view> Texts(const PrivacyTextTable& table) {
    std::map<std::string_view, std::string_view> texts;
    for (const auto& e : table.texts)
        EXPECT_TRUE(texts.emplace(e.key, e.value).second) << table.name << " " << e.key;
    return texts;
}

// Returns a reference into the tables. A language without a table throws, which ends the calling
// test as failed instead of going on with a wrong table.
const PrivacyTextTable& TableOf(Lang lang) {
    for (const auto& table : PrivacyTextTables::All())
        if (table.language == lang) return table;
    throw std::runtime_error("no table");
}

TEST(PrivacyTextTablesTest, EveryValueFrom0To31HasOneTable) {
    std::set<int> values;
    for (const auto& table : PrivacyTextTables::All())
        EXPECT_TRUE(values.insert(static_cast<int>(table.language)).second) << table.name;
    // 32 distinct values, with 0 as the smallest and 31 as the largest, leave no room for a gap,
    // so the three checks together prove the whole range.
    ASSERT_EQ(values.size(), 32u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 31);
    EXPECT_EQ(TableOf(Lang::ChineseTraditional).name, "ChineseTraditional");
}

TEST(PrivacyTextTablesTest, EveryTableHasTheEnglishKeys) {
    const auto english = Texts(TableOf(Lang::English));
    // Ten keys: the six that every table has, three that only the full tables have, and the policy
    // body.
    ASSERT_EQ(english.size(), 10u);
    const std::set<std::string_view> common = {
        "PrivacyPolicy.Loading",      "PrivacyPolicy.PolicyText",      "PrivacyPolicy.LostIntenetConnection",
        "PrivacyPolicy.PolicyButton", "PrivacyPolicy.CheckConnection", "PrivacyPolicy.Apply"};
    const std::set<Lang> full = {Lang::English, Lang::Russian,    Lang::Spanish, Lang::Italian,
                                 Lang::Germany, Lang::Portuguese, Lang::French};
    for (const auto& table : PrivacyTextTables::All()) {
        const auto texts = Texts(table);
        std::set<std::string_view> keys;
        for (const auto& [key, text] : texts) {
            keys.insert(key);
            // Catches a misspelt key, which no lookup by the right name would ever find.
            EXPECT_TRUE(english.contains(key)) << table.name << " has a stray key " << key;
            EXPECT_FALSE(text.empty()) << table.name << " " << key;
        }
        // The built-in policy body is written in English and Russian only.
        const bool hasBody = table.language == Lang::English || table.language == Lang::Russian;
        EXPECT_EQ(keys.contains("PrivacyPolicy.Body"), hasBody) << table.name;
        if (full.contains(table.language)) {
            // English and Russian have a body and so all 10 keys. The other five full tables have
            // 10 - 1 = 9.
            EXPECT_EQ(keys.size(), english.size() - (hasBody ? 0 : 1)) << table.name;
        } else {
            // Compares the sets themselves, so a small table fails for an extra key as well as for
            // a missing one.
            EXPECT_EQ(keys, common) << table.name;
        }
    }
}

TEST(PrivacyTextTablesTest, EveryOtherLanguageIsTranslated) {
    const auto english = Texts(TableOf(Lang::English));
    for (const auto& table : PrivacyTextTables::All()) {
        // English is the yardstick and would fail by being equal to itself.
        if (table.language == Lang::English) continue;
        const auto texts = Texts(table);
        // Short words may coincide ("Accept"); whole sentences never do.
        for (const char* key : {"PrivacyPolicy.PolicyText", "PrivacyPolicy.LostIntenetConnection"})
            EXPECT_NE(texts.at(key), english.at(key)) << table.name << " " << key;
        // Only the English prompt carries rich-text tags.
        for (const auto& [key, text] : texts)
            EXPECT_EQ(text.find('<'), std::string_view::npos) << table.name << " " << key;
    }
    EXPECT_EQ(english.at("PrivacyPolicy.PolicyText"),
              "I have read and accept the <i><b>privacy policy</b></i>");
}

}  // namespace
}  // namespace purrlens
