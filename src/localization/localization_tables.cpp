/*
 * Holds the texts, default texts and font sizes that labels look up, and refills them when the
 * language changes. Loading copies a built-in table into the maps through loadLanguage(), which
 * replaces the sizes but only adds texts, so the public loads that start or change the language
 * empty the texts first. Look-ups then go from the current language to the defaults.
 */
#include "localization/localization_tables.h"

#include "localization/built_in_string_tables.h"

namespace shunter::localization {

void LocalizationTables::loadStartingTables() {
    dictLang_.clear();
    // LoadDefault() empties the sizes too, so it must run before LoadEN(); the other way round,
    // the English sizes would be lost.
    LoadDefault();
    LoadEN();
}

const std::string& LocalizationTables::localizationGetString(std::string_view Key) const {
    static const std::string NoText;
    // A key present with an empty text counts as found and does not fall back.
    if (auto it = dictLang_.find(Key); it != dictLang_.end()) return it->second;
    if (auto it = dictLangDefault_.find(Key); it != dictLangDefault_.end()) return it->second;
    if (auto it = dictLangDefault_.find(NoneKey); it != dictLangDefault_.end()) return it->second;
    // Reached while no default table is loaded; the text is static because a reference to it is
    // returned.
    return NoText;
}

int32_t LocalizationTables::localizationGetTextSize(std::string_view Key) const {
    auto it = dictTextSize_.find(Key);
    return it == dictTextSize_.end() ? 0 : it->second;
}

float LocalizationTables::localizationGetTextRadius(std::string_view Key) const {
    auto it = dictTextRadius_.find(Key);
    return it == dictTextRadius_.end() ? NoTextRadius : it->second;
}

void LocalizationTables::reloadLocalizationData(std::string_view LANG) {
    // Without this, a key the new language lacks would keep showing the previous language's text
    // instead of the default.
    dictLang_.clear();
    if (LANG == "RU") {
        LoadRU();
    } else if (LANG == "PT") {
        LoadPT();
    } else if (LANG == "FR") {
        LoadFR();
    } else if (LANG == "ES") {
        LoadES();
    } else if (LANG == "DE") {
        LoadDE();
    } else {
        LoadEN();
    }
}

void LocalizationTables::LoadDefault() {
    dictTextSize_.clear();
    dictLangDefault_.clear();
    for (const auto& [key, text] : defaultStringTable().texts) dictLangDefault_.insert_or_assign(key, text);
}

void LocalizationTables::LoadEN() { loadLanguage("EN"); }
void LocalizationTables::LoadRU() { loadLanguage("RU"); }
void LocalizationTables::LoadPT() { loadLanguage("PT"); }
void LocalizationTables::LoadFR() { loadLanguage("FR"); }
void LocalizationTables::LoadES() { loadLanguage("ES"); }
void LocalizationTables::LoadDE() { loadLanguage("DE"); }

void LocalizationTables::loadLanguage(std::string_view languageCode) {
    dictTextSize_.clear();
    dictTextRadius_.clear();
    const StringTable* table = builtInStringTable(languageCode);
    // The old sizes and radii are already gone here, so an unknown code leaves none behind.
    if (table == nullptr) return;
    for (const auto& [key, text] : table->texts) dictLang_.insert_or_assign(key, text);
    for (const auto& [key, size] : table->textSizes) dictTextSize_.insert_or_assign(key, size);
}

LabelAppearance labelAppearance(const LocalizationTables& tables, std::string_view key) {
    LabelAppearance appearance{tables.localizationGetString(key), std::nullopt};
    if (const int32_t size = tables.localizationGetTextSize(key); size > 0) appearance.fontSize = size;
    return appearance;
}

}  // namespace shunter::localization
