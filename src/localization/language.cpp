/*
 * Tests interface language codes and maps a device's language name or locale onto one. The mapping
 * lowers the case, keeps what stands before the first separator and searches SpokenLanguages, with
 * English for whatever has no row there.
 */
#include "localization/language.h"

#include <algorithm>
#include <string>

namespace shunter::localization {

namespace {

struct SystemLanguage {
    std::string_view name;
    std::string_view isoCode;
    std::string_view interfaceCode;
};

constexpr std::array<SystemLanguage, 5> SpokenLanguages{{
    {"french", "fr", "FR"},
    {"german", "de", "DE"},
    {"portuguese", "pt", "PT"},
    {"russian", "ru", "RU"},
    {"spanish", "es", "ES"},
}};

std::string lowerCase(std::string_view s) {
    std::string lower(s);
    // Changes A to Z only, so the result does not depend on the C locale.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace

bool isLanguageCode(std::string_view code) {
    return std::find(LanguageCodes.begin(), LanguageCodes.end(), code) != LanguageCodes.end();
}

std::string_view languageForSystemLanguage(std::string_view systemLanguage) {
    const std::string lower = lowerCase(systemLanguage);
    // A locale is the language, then optionally a region, a script or an encoding.
    const std::string_view language = std::string_view(lower).substr(0, lower.find_first_of("_-.@"));
    // "pt_BR.UTF-8" arrives here as "pt" and gives "PT"; without a separator the whole name is
    // compared. The rows must stay lower case to match.
    for (const SystemLanguage& spoken : SpokenLanguages) {
        if (language == spoken.name || language == spoken.isoCode) return spoken.interfaceCode;
    }
    return EnglishCode;
}

}  // namespace shunter::localization
