#include "localization/built_in_string_tables.h"

#include <gtest/gtest.h>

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

struct ShownText {
    const char* language;
    const char* key;
    const char* text;
};

void PrintTo(const ShownText& c, std::ostream* out) { *out << c.language << " " << c.key; }

class ShownTextTest : public testing::TestWithParam<ShownText> {};

// What a label of the key shows in the language: the language's own text, or
// the default table's where the language has none.
TEST_P(ShownTextTest, IsExactlyTheShippedText) {
    const ShownText& c = GetParam();
    LocalizationTables tables;
    tables.loadStartingTables();
    tables.reloadLocalizationData(c.language);
    EXPECT_EQ(tables.localizationGetString(c.key), c.text) << c.language << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, ShownTextTest,
    testing::Values(
        ShownText{"EN", "LABEL_Coins", "Coins:"},
        ShownText{"EN", "DIALOG_Restart", "Are you sure\nyou want to restart\nthe level?"},
        ShownText{"EN", "DIALOG_NoCoins", "You have no more coins\nfor undo.\nWant to get 5 coins\nfor watching video?"},
        ShownText{"EN", "DIALOG_RrequencyRestr", "You can watch a video, not earlier than 7 (#) seconds."},
        ShownText{"EN", "DIALOG_Buy10Moves", "Buy 10 more moves\nfor 1 coin ?"},
        ShownText{"EN", "LABEL_SkipTut", "Skip tutorial >>>"},
        ShownText{"EN", "DIALOG_FrequencyRestr", ""},
        ShownText{"RU", "LABEL_Tutorial", "Правила игры"},
        ShownText{"RU", "LABEL_Undo", "Undo"},
        ShownText{"RU", "LABEL_Restart", "Restart"},
        ShownText{"RU", "LABEL_Boss", "Boss Level!"},
        ShownText{"RU", "DIALOG_WatchFull", "Просмотрите видео-ролик\nполностью, чтобы\n получить монеты!"},
        ShownText{"RU", "DIALOG_NoSolutions", "С этой позиции,\nНет решений.\nОтменить последний ход?"},
        ShownText{"RU", "DIALOG_Buy30Seconds", "Купить 30 секунд\nза 1 монету ?"},
        ShownText{"RU", "DIALOG_RrequencyRestr", "You can watch a video, not earlier than 7 (#) seconds."},
        ShownText{"PT", "LABEL_Coins", "Moedas"},
        ShownText{"PT", "LABEL_Home", "Tela inicial"},
        ShownText{"PT", "LABEL_Boss", "Boss Level!"},
        ShownText{"PT", "DIALOG_Undo", "Tem certeza de\nque deseja desfazer\na última movimento?"},
        ShownText{"PT", "DIALOG_CheckInternet",
                  "Verifique sua\nconexão de internet\ne aguarde alguns segundos\npara se conectar!"},
        ShownText{"PT", "DIALOG_Buy10Moves", "Comprar 10 movimentos\nPor 1 moeda?"},
        ShownText{"PT", "DIALOG_NoAds", "Não há ANÚNCIOS\ndisponíveis :(\nTente novamente\nmais tarde"},
        ShownText{"FR", "LABEL_Tutorial2", "Tutorial"},
        ShownText{"FR", "LABEL_Classic", "Évolution"},
        ShownText{"FR", "LABEL_SkipTut", "Passer le\ntutoriel >>>"},
        ShownText{"FR", "DIALOG_NoCoins",
                  "Vous n’avez plus de\npièce pour l’annulation.\nVoulez-vous recevoir 5 pièces\nen regardant des vidéos?"},
        ShownText{"FR", "DIALOG_LevelFailed", "Niveau échoué!"},
        ShownText{"FR", "LABEL_Watch", "Regardez une vidéo pour obtenir des pièces!"},
        ShownText{"ES", "LABEL_Tutorial2", "Tutorial"},
        ShownText{"ES", "LABEL_TrackFull", "¡Pista llena!"},
        // The "с" of "сon" is Cyrillic in the shipped text.
        ShownText{"ES", "DIALOG_NoSolutions",
                  "\nYa no hay más soluciones\n\xD1\x81on esta disposición.\n¿Deshacer el último\nmovimiento?"},
        ShownText{"ES", "DIALOG_Buy10Moves", "¿Comprar 10\nmovimientos más\npor 1 moneda?\n"},
        ShownText{"ES", "DIALOG_FrequencyRestr", "Puedes ver un vídeo no antes de 7 (#) segundos."},
        ShownText{"ES", "DIALOG_RrequencyRestr", "You can watch a video, not earlier than 7 (#) seconds."},
        ShownText{"ES", "DIALOG_Restart", "¿Seguro que deseas\nreiniciar el nivel?"},
        ShownText{"DE", "LABEL_Undo", "Rückgängig machen"},
        ShownText{"DE", "LABEL_Watch", "Schauen Sie sich ein Video an für Münzen! (Video gegen Münzen!)"},
        ShownText{"DE", "DIALOG_WatchFull", "Schauen Sie sich\ndas ganze Video an,\num Münzen zu erhalten!\n"},
        ShownText{"DE", "DIALOG_NoSolutions",
                  "\nKeine Lösungsmöglichkeit\nmehr von diesem Punkt aus.\nWollen Sie den letzten\nZug rückgängig machen?"},
        ShownText{"DE", "DIALOG_Buy30Seconds", "Kaufen Sie 30\nweitere Sekunden\nfür eine Münze?\n"},
        ShownText{"DE", "DIALOG_FrequencyRestr", "Sie können ein Video erst in 7 (#) Sekunden anschauen."},
        ShownText{"DE", "DIALOG_RrequencyRestr", "You can watch a video, not earlier than 7 (#) seconds."},
        ShownText{"DE", "LABEL_Level", "Level:"}));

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

struct ImposedSize {
    const char* language;
    const char* key;
    int32_t size;  // 0 where the language gives none
};

void PrintTo(const ImposedSize& c, std::ostream* out) { *out << c.language << " " << c.key; }

class ImposedSizeTest : public testing::TestWithParam<ImposedSize> {};

TEST_P(ImposedSizeTest, IsTheLanguagesFontSize) {
    const ImposedSize& c = GetParam();
    LocalizationTables tables;
    tables.loadStartingTables();
    tables.reloadLocalizationData(c.language);
    EXPECT_EQ(tables.localizationGetTextSize(c.key), c.size) << c.language << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, ImposedSizeTest,
    testing::Values(ImposedSize{"EN", "LABEL_Music", 0}, ImposedSize{"EN", "DIALOG_Buy30Seconds", 0},
                    ImposedSize{"RU", "DIALOG_NoSolutions", 125}, ImposedSize{"RU", "LABEL_Career", 220},
                    ImposedSize{"RU", "DIALOG_Buy30Seconds", 270}, ImposedSize{"RU", "DIALOG_Buy10Moves", 0},
                    ImposedSize{"PT", "DIALOG_LevelFailed", 120}, ImposedSize{"PT", "DIALOG_Buy10Moves", 220},
                    ImposedSize{"PT", "LABEL_Music", 0}, ImposedSize{"FR", "DIALOG_LevelFailed", 150},
                    ImposedSize{"FR", "LABEL_Shop", 110}, ImposedSize{"FR", "DIALOG_NoAds", 115},
                    ImposedSize{"FR", "DIALOG_Undo", 0}, ImposedSize{"ES", "LABEL_Moves", 85},
                    ImposedSize{"ES", "DIALOG_Undo", 120}, ImposedSize{"ES", "LABEL_Tutorial", 0},
                    ImposedSize{"DE", "LABEL_Tutorial2", 300}, ImposedSize{"DE", "DIALOG_WatchFull", 155},
                    ImposedSize{"DE", "DIALOG_CheckInternet", 95}, ImposedSize{"DE", "LABEL_SkipTut", 180},
                    ImposedSize{"DE", "DIALOG_Restart", 0}, ImposedSize{"DE", "LABEL_Play", 0}));

}  // namespace
}  // namespace shunter::localization
