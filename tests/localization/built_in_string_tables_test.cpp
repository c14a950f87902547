#include "localization/built_in_string_tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "localization/language.h"
#include "localization/localization_tables.h"
#include "localization/utf8.h"

namespace shunter::localization {
namespace {

using KeySet = std::set<std::string, std::less<>>;

template <typename Map>
KeySet keysOf(const Map& map) {
    KeySet keys;
    for (const auto& entry : map) keys.insert(entry.first);
    return keys;
}

TEST(BuiltInStringTablesTest, EveryTableReadsCleanly) {
    EXPECT_TRUE(builtInStringTableErrors().empty()) << builtInStringTableErrors().front();
    for (std::string_view code : LanguageCodes) {
        ASSERT_NE(builtInStringTable(code), nullptr) << code;
        EXPECT_FALSE(builtInStringTable(code)->texts.empty()) << code;
    }
}

TEST(BuiltInStringTablesTest, OnlyTheSixCodesHaveTables) {
    for (std::string_view code : {"", "XX", "ru", "En", "EN ", "IT"}) {
        EXPECT_EQ(builtInStringTable(code), nullptr) << code;
    }
}

// A label shows the language's own text of its key, the default table's
// where the language has none, and nothing for a key neither table knows; it
// takes the size the language gives the key, and keeps its own where the
// language gives none. Checked for every key of every table, so a table that
// loses a key, a look-up that stops falling back or a size left unapplied
// shows here whatever the texts say.
TEST(BuiltInStringTablesTest, LabelsShowTheLanguagesTextElseTheDefaultAndTakeItsSizes) {
    for (std::string_view code : LanguageCodes) {
        const StringTable& own = *builtInStringTable(code);
        LocalizationTables tables;
        tables.loadStartingTables();
        tables.reloadLocalizationData(code);
        KeySet keys = keysOf(defaultStringTable().texts);
        for (std::string_view other : LanguageCodes) keys.merge(keysOf(builtInStringTable(other)->texts));
        for (const std::string& key : keys) {
            std::string expected;
            if (auto it = own.texts.find(key); it != own.texts.end())
                expected = it->second;
            else if (auto d = defaultStringTable().texts.find(key); d != defaultStringTable().texts.end())
                expected = d->second;
            std::optional<int32_t> size;
            if (auto it = own.textSizes.find(key); it != own.textSizes.end()) size = it->second;
            EXPECT_EQ(labelAppearance(tables, key), (LabelAppearance{expected, size})) << code << " " << key;
        }
    }
}

struct ShownText {
    const char* language;
    const char* key;
    const char* text;
    int32_t size;  // 0 where the language gives none
};

void PrintTo(const ShownText& c, std::ostream* out) { *out << c.language << " " << c.key; }

class ShownTextTest : public testing::TestWithParam<ShownText> {};

// A few texts and sizes as the shipped files have them, one or two a language:
// its own text, a text it leaves to English, a size it gives.
TEST_P(ShownTextTest, IsTheShippedText) {
    const ShownText& c = GetParam();
    LocalizationTables tables;
    tables.loadStartingTables();
    tables.reloadLocalizationData(c.language);
    EXPECT_EQ(tables.localizationGetString(c.key), c.text) << c.language << " " << c.key;
    EXPECT_EQ(tables.localizationGetTextSize(c.key), c.size) << c.language << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    SpotChecks, ShownTextTest,
    testing::Values(
        ShownText{"EN", "DIALOG_Restart", "Are you sure\nyou want to restart\nthe level?", 0},
        // A key only some languages have shows nothing in English.
        ShownText{"EN", "DIALOG_FrequencyRestr", "", 0},
        ShownText{"RU", "LABEL_Tutorial", "Правила игры", 0},
        ShownText{"RU", "DIALOG_NoSolutions", "С этой позиции,\nНет решений.\nОтменить последний ход?", 125},
        ShownText{"RU", "DIALOG_RrequencyRestr", "You can watch a video, not earlier than 7 (#) seconds.", 0},
        ShownText{"PT", "LABEL_Coins", "Moedas", 0},
        ShownText{"FR", "LABEL_Tutorial2", "Tutorial", 0},
        ShownText{"FR", "DIALOG_LevelFailed", "Niveau échoué!", 150},
        // The "с" of "сon" is Cyrillic in the shipped text.
        ShownText{"ES", "DIALOG_NoSolutions",
                  "\nYa no hay más soluciones\n\xD1\x81on esta disposición.\n¿Deshacer el último\nmovimiento?", 110},
        ShownText{"DE", "LABEL_Undo", "Rückgängig machen", 0},
        ShownText{"DE", "LABEL_Tutorial2", "Lernprogramm", 300}));

struct KeyCoverage {
    const char* language;
    KeySet missing;  // default-table keys the language leaves to the default
    KeySet extra;    // keys the language has and the default table has not
};

void PrintTo(const KeyCoverage& c, std::ostream* out) { *out << c.language; }

class KeyCoverageTest : public testing::TestWithParam<KeyCoverage> {};

TEST_P(KeyCoverageTest, DiffersFromTheDefaultTableOnlyWhereItShould) {
    const KeyCoverage& c = GetParam();
    KeySet defaults = keysOf(defaultStringTable().texts);
    defaults.erase(std::string(NoneKey));
    const KeySet own = keysOf(builtInStringTable(c.language)->texts);
    KeySet missing;
    KeySet extra;
    for (const std::string& key : defaults) {
        if (!own.contains(key)) missing.insert(key);
    }
    for (const std::string& key : own) {
        if (!defaults.contains(key)) extra.insert(key);
    }
    EXPECT_EQ(missing, c.missing) << c.language;
    EXPECT_EQ(extra, c.extra) << c.language;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, KeyCoverageTest,
    testing::Values(KeyCoverage{"EN", {}, {}}, KeyCoverage{"RU", {"DIALOG_RrequencyRestr"}, {}},
                    KeyCoverage{"PT", {"DIALOG_RrequencyRestr"}, {}},
                    KeyCoverage{"FR", {"DIALOG_RrequencyRestr", "LABEL_Tutorial2"}, {}},
                    KeyCoverage{"ES", {"DIALOG_RrequencyRestr", "LABEL_Tutorial2"}, {"DIALOG_FrequencyRestr"}},
                    KeyCoverage{"DE", {"DIALOG_RrequencyRestr"}, {"DIALOG_FrequencyRestr"}}));

TEST(BuiltInStringTablesTest, DefaultTableIsEnglishPlusAnEmptyNone) {
    StringTable expected = *builtInStringTable("EN");
    expected.texts.emplace(std::string(NoneKey), "");
    EXPECT_EQ(defaultStringTable(), expected);
}

TEST(BuiltInStringTablesTest, KeysNameALabelOrADialogAndTextsAreUtf8) {
    std::vector<const StringTable*> tables{&defaultStringTable()};
    for (std::string_view code : LanguageCodes) tables.push_back(builtInStringTable(code));
    for (const StringTable* table : tables) {
        for (const auto& [key, text] : table->texts) {
            const bool labelOrDialog = key.starts_with("LABEL_") || key.starts_with("DIALOG_");
            EXPECT_TRUE(labelOrDialog || (table == tables.front() && key == NoneKey)) << key;
            EXPECT_TRUE(isValidUtf8(text)) << key;
        }
    }
}

TEST(BuiltInStringTablesTest, SizesAreGivenOnlyToKeysThatHaveText) {
    for (std::string_view code : LanguageCodes) {
        for (const auto& [key, size] : builtInStringTable(code)->textSizes) {
            EXPECT_TRUE(defaultStringTable().texts.contains(key)) << code << " " << key;
        }
    }
    EXPECT_TRUE(defaultStringTable().textSizes.empty());
    EXPECT_TRUE(builtInStringTable("EN")->textSizes.empty());
}

}  // namespace
}  // namespace shunter::localization
