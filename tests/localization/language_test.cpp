/*
 * Checks how a language reported by the system becomes one of the six interface codes, and which
 * strings count as such codes. The mapping is lenient and falls back to English, while the code
 * check is exact.
 */
#include "localization/language.h"

#include <gtest/gtest.h>

#include <ostream>

namespace shunter::localization {
namespace {

struct SystemLanguageCase {
    const char* reported;
    const char* language;
};

void PrintTo(const SystemLanguageCase& c, std::ostream* out) { *out << c.reported; }

class SystemLanguageTest : public testing::TestWithParam<SystemLanguageCase> {};

TEST_P(SystemLanguageTest, MapsOntoAnInterfaceLanguage) {
    EXPECT_EQ(languageForSystemLanguage(GetParam().reported), GetParam().language) << GetParam().reported;
}

// Both language names and locale codes are accepted. A locale is judged by the part before its
// first separator, so "pt_BR" and "es-419" give PT and ES. Two matching letters are not enough:
// "frisian" stays English, and so does "_fr", where nothing precedes the separator.
INSTANTIATE_TEST_SUITE_P(
    Devices, SystemLanguageTest,
    testing::Values(SystemLanguageCase{"French", "FR"}, SystemLanguageCase{"German", "DE"},
                    SystemLanguageCase{"Portuguese", "PT"}, SystemLanguageCase{"Russian", "RU"},
                    SystemLanguageCase{"Spanish", "ES"}, SystemLanguageCase{"English", "EN"},
                    SystemLanguageCase{"Italian", "EN"}, SystemLanguageCase{"Unknown", "EN"},
                    SystemLanguageCase{"", "EN"}, SystemLanguageCase{"fr", "FR"}, SystemLanguageCase{"RU", "RU"},
                    SystemLanguageCase{"pt_BR", "PT"}, SystemLanguageCase{"es-419", "ES"},
                    SystemLanguageCase{"de_DE.UTF-8", "DE"}, SystemLanguageCase{"ru_RU@euro", "RU"},
                    SystemLanguageCase{"it_IT", "EN"}, SystemLanguageCase{"C", "EN"},
                    SystemLanguageCase{"POSIX", "EN"}, SystemLanguageCase{"frisian", "EN"},
                    SystemLanguageCase{"d", "EN"}, SystemLanguageCase{"_fr", "EN"}));

// Unlike the system mapping, this check forgives neither lower case nor extra characters, so "en"
// and "EN " fail.
TEST(LanguageCodesTest, AreTheSixUpperCaseCodes) {
    for (const char* code : {"EN", "RU", "PT", "FR", "ES", "DE"}) EXPECT_TRUE(isLanguageCode(code)) << code;
    for (const char* code : {"", "en", "Ru", "XX", "IT", "EN ", "ENG", "LANG_EN"}) {
        EXPECT_FALSE(isLanguageCode(code)) << code;
    }
}

}  // namespace
}  // namespace shunter::localization
