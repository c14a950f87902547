/*
 * Exercises the text tables behind the labels: a language's own texts and sizes lie over a default
 * table that is English. A lookup asks the language first, then the default, then gives an empty
 * text, whereas sizes have no such fallback and read as 0. Loading the starting tables comes first
 * and reloading replaces the language layer, so nothing of the previous language may show through.
 * labelAppearance joins text and size into what a label should take on.
 */
#include "localization/localization_tables.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace shunter::localization {
namespace {

// The defaults have to be loaded as well as the language, since keys the language lacks are
// answered from them.
LocalizationTables startedIn(const char* language) {
    LocalizationTables tables;
    tables.loadStartingTables();
    tables.reloadLocalizationData(language);
    return tables;
}

// Lookups work before any load and report a missing entry by value: empty text, size 0 and
// NoTextRadius.
TEST(LocalizationTablesTest, NothingLoadedShowsEmptyTexts) {
    const LocalizationTables tables;
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "");
    EXPECT_EQ(tables.localizationGetTextSize("LABEL_Music"), 0);
    EXPECT_EQ(tables.localizationGetTextRadius("LABEL_Play"), NoTextRadius);
}

TEST(LocalizationTablesTest, StartsInEnglish) {
    LocalizationTables tables;
    tables.loadStartingTables();
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "Play");
    // The default table has one entry more than English, the key NONE with an empty text.
    EXPECT_EQ(tables.DictLang().size() + 1, tables.DictLangDefault().size());
    EXPECT_TRUE(tables.DictTextSize().empty());
}

struct Lookup {
    const char* language;
    const char* key;
    const char* text;
};

void PrintTo(const Lookup& c, std::ostream* out) { *out << c.language << " " << c.key; }

class FallBackTest : public testing::TestWithParam<Lookup> {};

TEST_P(FallBackTest, GivesTheLanguageThenTheDefaultThenNothing) {
    const Lookup& c = GetParam();
    EXPECT_EQ(startedIn(c.language).localizationGetString(c.key), c.text) << c.language << " " << c.key;
}

// Keys are compared exactly, so "label_play" and "LABEL_Play " with its trailing space find
// nothing. An unknown key gives an empty text, not the key itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, FallBackTest,
    testing::Values(Lookup{"FR", "LABEL_Tutorial2", "Tutorial"}, Lookup{"ES", "LABEL_Tutorial2", "Tutorial"},
                    Lookup{"DE", "LABEL_Tutorial2", "Lernprogramm"}, Lookup{"RU", "NONE", ""},
                    Lookup{"EN", "NONE", ""}, Lookup{"DE", "LABEL_Nothing", ""}, Lookup{"RU", "", ""},
                    Lookup{"EN", "label_play", ""}, Lookup{"PT", "LABEL_Play ", ""},
                    // Unknown, lower-case and empty codes all load English.
                    Lookup{"XX", "LABEL_Play", "Play"}, Lookup{"ru", "LABEL_Play", "Play"},
                    Lookup{"", "LABEL_Play", "Play"}, Lookup{"IT", "DIALOG_TimeExp", "Time expired!"}));

// A reload replaces the tables instead of merging into them. LABEL_Music goes from 135 in German
// to 120 in French, and the size table is empty in English; leftovers would show as wrong sizes on
// labels the new language leaves alone.
TEST(LocalizationTablesTest, SwitchingReplacesTextsAndSizes) {
    LocalizationTables tables = startedIn("DE");
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "Spielen");
    EXPECT_EQ(tables.localizationGetTextSize("LABEL_Music"), 135);
    tables.reloadLocalizationData("FR");
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "Jouer");
    // German has a text of its own here, French does not: no German is left over.
    EXPECT_EQ(tables.localizationGetString("LABEL_Tutorial2"), "Tutorial");
    EXPECT_EQ(tables.localizationGetTextSize("LABEL_Tutorial2"), 0);
    EXPECT_EQ(tables.localizationGetTextSize("LABEL_Music"), 120);
    tables.reloadLocalizationData("EN");
    EXPECT_TRUE(tables.DictTextSize().empty());
    EXPECT_TRUE(tables.DictTextRadius().empty());
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "Play");
}

// LoadDefault clears the sizes but keeps the language's texts, so the label still reads in Russian
// while its size is back to 0.
TEST(LocalizationTablesTest, LoadingTheDefaultsDropsTheLanguagesSizes) {
    LocalizationTables tables = startedIn("RU");
    tables.LoadDefault();
    EXPECT_EQ(tables.localizationGetTextSize("LABEL_Career"), 0);
    EXPECT_EQ(tables.localizationGetString("LABEL_Career"), "Карьера");
}

TEST(LocalizationTablesTest, NoKeyHasARadius) {
    for (const char* language : {"EN", "RU", "PT", "FR", "ES", "DE"}) {
        const LocalizationTables tables = startedIn(language);
        EXPECT_TRUE(tables.DictTextRadius().empty()) << language;
        EXPECT_EQ(tables.localizationGetTextRadius("DIALOG_NoSolutions"), NoTextRadius) << language;
    }
}

struct LabelCase {
    const char* language;
    const char* key;
    LabelAppearance appearance;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.language << " " << c.key; }

class LabelAppearanceTest : public testing::TestWithParam<LabelCase> {};

// A size of 0 from the table becomes an absent fontSize, so that a label without a size of its own
// is left as it is and not shrunk to nothing.
TEST_P(LabelAppearanceTest, SetsTextAndOnlyAPositiveSize) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(labelAppearance(startedIn(c.language), c.key), c.appearance) << c.language << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelAppearanceTest,
    testing::Values(LabelCase{"DE", "LABEL_Music", {"Musik", 135}}, LabelCase{"EN", "LABEL_Music", {"Music:", {}}},
                    LabelCase{"RU", "NONE", {"", {}}}, LabelCase{"ES", "LABEL_Moves", {"Movimientos:", 85}},
                    LabelCase{"PT", "LABEL_Moves", {"Jogadas", {}}},
                    LabelCase{"FR", "LABEL_Tutorial2", {"Tutorial", {}}}));

// A German label redrawn after a switch to English keeps German's size, since
// English sets none; the engine applies fontSize only when it is there.
TEST(LabelAppearanceTest, RedrawAfterSwitchLeavesTheOldSizeAlone) {
    LocalizationTables tables = startedIn("DE");
    // The 64 stands for the label's size before any redraw. The German redraw sets it to 135, and
    // the English one finds no fontSize and does not restore the 64.
    int32_t rendererSize = 64;
    const auto redraw = [&] {
        const LabelAppearance appearance = labelAppearance(tables, "LABEL_Music");
        if (appearance.fontSize) rendererSize = *appearance.fontSize;
        return appearance.text;
    };
    EXPECT_EQ(redraw(), "Musik");
    tables.reloadLocalizationData("EN");
    EXPECT_EQ(redraw(), "Music:");
    EXPECT_EQ(rendererSize, 135);
}

}  // namespace
}  // namespace shunter::localization
