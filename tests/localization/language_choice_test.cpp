/*
 * Follows the interface language from the first start to a change in the selector. At the start a
 * code stored under GAME_LANG decides, and the system language is consulted only when that key is
 * absent; the result is written back and its texts are loaded. Afterwards readers take the code
 * from the store, with English standing in for an unknown code where an image is picked. The
 * selector turns button tags into actions and keeps its own open state, but leaves the actual
 * switch to its caller.
 */
#include "localization/language_choice.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace shunter::localization {
namespace {

struct StartCase {
    const char* what;
    std::optional<std::string> stored;  // GAME_LANG before the start; nullopt: absent
    const char* systemLanguage;
    const char* language;  // the language in use afterwards, and stored
    const char* playLabel;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class StartingLanguageTest : public testing::TestWithParam<StartCase> {};

// Deciding comes before applying because applying writes the key, after which a decision would no
// longer see a first run.
TEST_P(StartingLanguageTest, DecidesStoresAndLoads) {
    const StartCase& c = GetParam();
    SCOPED_TRACE(c.what);
    MemorySettingsStore store;
    if (c.stored) store.setString("GAME_LANG", *c.stored);
    LocalizationTables tables;
    tables.loadStartingTables();

    EXPECT_EQ(decideStartingLanguage(store, c.systemLanguage), c.language);
    EXPECT_EQ(applyStartingLanguage(store, tables, c.systemLanguage), c.language);
    // The fallback "absent" is no language code, so a start that failed to write the key cannot
    // pass.
    EXPECT_EQ(store.getString("GAME_LANG", "absent"), c.language);
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), c.playLabel);
}

// A stored code that is not one of the six gives English, not the system language: "XX" and "es"
// on a Spanish device both end as "EN". An empty string also counts as stored, which is why the
// German device gets English there.
INSTANTIATE_TEST_SUITE_P(
    Stores, StartingLanguageTest,
    testing::Values(StartCase{"first run on an Italian device", std::nullopt, "Italian", "EN", "Play"},
                    StartCase{"first run on a French device", std::nullopt, "French", "FR", "Jouer"},
                    StartCase{"first run on a Brazilian desktop", std::nullopt, "pt_BR.UTF-8", "PT", "Jogar"},
                    StartCase{"first run without a system language", std::nullopt, "", "EN", "Play"},
                    StartCase{"stored choice beats the device", std::string("DE"), "French", "DE", "Spielen"},
                    StartCase{"stored Russian", std::string("RU"), "English", "RU", "Играть"},
                    StartCase{"unknown stored code", std::string("XX"), "Spanish", "EN", "Play"},
                    StartCase{"lower-case stored code", std::string("es"), "Spanish", "EN", "Play"},
                    StartCase{"empty stored code", std::string(""), "German", "EN", "Play"}));

// What matters is that the key exists, not its type: the integer blocks the Russian system
// language and is overwritten with "EN". The starting tables are not loaded here, so the label
// shows that applyStartingLanguage loads the texts itself.
TEST(StartingLanguageTest, AnIntegerUnderTheKeyCountsAsStoredAndIsReplaced) {
    MemorySettingsStore store;
    store.setInt("GAME_LANG", 3);
    LocalizationTables tables;
    EXPECT_EQ(applyStartingLanguage(store, tables, "Russian"), "EN");
    EXPECT_EQ(store.getString("GAME_LANG", "absent"), "EN");
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "Play");
}

// One call updates both the store and the tables, so the two cannot disagree about the language in
// use.
TEST(SwitchLanguageTest, StoresTheCodeAndTakesEffectAtOnce) {
    MemorySettingsStore store;
    LocalizationTables tables;
    tables.loadStartingTables();
    switchInGameLanguage(store, tables, "ES");
    EXPECT_EQ(getInGameLanguage(store), "ES");
    EXPECT_EQ(tables.localizationGetString("LABEL_Shop"), "Tienda");
    switchInGameLanguage(store, tables, "EN");
    EXPECT_EQ(getInGameLanguage(store), "EN");
    EXPECT_EQ(tables.localizationGetString("LABEL_Shop"), "Shop");
}

struct StoredCase {
    std::optional<std::string> stored;
    const char* inGame;  // getInGameLanguage: as stored
    const char* image;   // imageLanguage and the selector's flag: one of the six
};

class StoredLanguageTest : public testing::TestWithParam<StoredCase> {};

// getInGameLanguage returns the stored text as it is, even "XX" or "fr", and an empty string when
// the key is absent. Code that needs one of the six has to go through languageOrEnglish or
// imageLanguage.
TEST_P(StoredLanguageTest, IsReadWithoutWriting) {
    const StoredCase& c = GetParam();
    MemorySettingsStore store;
    if (c.stored) store.setString("GAME_LANG", *c.stored);
    EXPECT_EQ(getInGameLanguage(store), c.inGame);
    EXPECT_EQ(imageLanguage(store), c.image);
    EXPECT_EQ(languageOrEnglish(getInGameLanguage(store)), c.image);
    // Reading must not create the key. If it did, the next start would take the language as
    // already chosen and stop following the device.
    EXPECT_EQ(store.hasKey("GAME_LANG"), c.stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoredLanguageTest,
    testing::Values(StoredCase{std::nullopt, "", "EN"}, StoredCase{std::string("PT"), "PT", "PT"},
                    StoredCase{std::string("DE"), "DE", "DE"}, StoredCase{std::string("XX"), "XX", "EN"},
                    StoredCase{std::string("fr"), "fr", "EN"}, StoredCase{std::string("EN"), "EN", "EN"}));

struct ButtonCase {
    const char* buttonTag;
    SelectorAction action;
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.buttonTag; }

class SelectorButtonTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(SelectorButtonTest, MapsTheTagToItsAction) {
    EXPECT_EQ(selectorActionFor(GetParam().buttonTag), GetParam().action) << GetParam().buttonTag;
}

using Kind = SelectorAction::Kind;
// Tags match exactly and with their case, and the part after LANG_ has to be one of the six codes.
// Anything else, such as "LANG_en" or a bare "LANG_", gives the default action, which the selector
// treats as not handled.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SelectorButtonTest,
    testing::Values(ButtonCase{"LANG_SELECTOR", {Kind::ToggleSelector, {}}},
                    ButtonCase{"LANG_GRAYER", {Kind::CloseSelector, {}}},
                    ButtonCase{"LANG_EN", {Kind::ChooseLanguage, "EN"}},
                    ButtonCase{"LANG_RU", {Kind::ChooseLanguage, "RU"}},
                    ButtonCase{"LANG_PT", {Kind::ChooseLanguage, "PT"}},
                    ButtonCase{"LANG_FR", {Kind::ChooseLanguage, "FR"}},
                    ButtonCase{"LANG_ES", {Kind::ChooseLanguage, "ES"}},
                    ButtonCase{"LANG_DE", {Kind::ChooseLanguage, "DE"}}, ButtonCase{"LANG_XX", {}},
                    ButtonCase{"LANG_en", {}}, ButtonCase{"LANG_", {}}, ButtonCase{"LANG", {}},
                    ButtonCase{"Play", {}}, ButtonCase{"", {}}, ButtonCase{"lang_selector", {}}));

// The steps share one selector and one store, so each row starts from the state the row before it
// left; reordering them changes the expected values.
TEST(LanguageSelectorStateTest, OpensClosesAndSwitchesTheLanguage) {
    MemorySettingsStore store;
    LocalizationTables tables;
    LanguageSelectorState selector;
    struct Step {
        const char* buttonTag;
        bool handled;
        bool openAfter;
        const char* chosen;  // empty: no language chosen
        const char* storedAfter;
    };
    const Step steps[] = {
        {"Play", false, false, "", ""},        // not a selector button
        {"LANG_GRAYER", true, false, "", ""},  // closing a closed selector is harmless
        {"LANG_SELECTOR", true, true, "", ""},
        {"LANG_XX", false, true, "", ""},
        {"LANG_SELECTOR", true, false, "", ""},
        {"LANG_SELECTOR", true, true, "", ""},
        {"LANG_DE", true, false, "DE", "DE"},
        // A language button works even on a closed selector (it is not shown then).
        {"LANG_RU", true, false, "RU", "RU"},
        {"LANG_SELECTOR", true, true, "", "RU"},
        {"LANG_GRAYER", true, false, "", "RU"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.buttonTag);
        const auto outcome = selector.press(step.buttonTag);
        // press() only reports the chosen code. The caller has to carry out the switch, and an
        // empty code means there is nothing to switch to.
        if (!outcome.chosenLanguage.empty()) switchInGameLanguage(store, tables, outcome.chosenLanguage);
        EXPECT_EQ(outcome.handled, step.handled);
        EXPECT_EQ(outcome.chosenLanguage, step.chosen);
        EXPECT_EQ(selector.languageSelectorState, step.openAfter);
        EXPECT_EQ(getInGameLanguage(store), step.storedAfter);
    }
    // The last language chosen was Russian, and closing the selector afterwards did not undo it.
    EXPECT_EQ(tables.localizationGetString("LABEL_Play"), "Играть");
}

}  // namespace
}  // namespace shunter::localization
