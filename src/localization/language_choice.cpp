/*
 * Settles which language the game speaks and what a touched selector button asks for. At a start,
 * the stored code or the device's language is decided on, then written back and its tables loaded.
 * For a touch, selectorActionFor() turns the tag into an action, and press() applies that to the
 * open state and reports a chosen language, leaving the switch itself to the caller.
 */
#include "localization/language_choice.h"

#include "localization/language.h"

namespace shunter::localization {

std::string getInGameLanguage(const SettingsStore& store) {
    return keys::read(store, keys::GameLanguage);
}

std::string_view languageOrEnglish(std::string_view code) {
    for (std::string_view language : LanguageCodes) {
        // Returns the constant from LanguageCodes, not the argument: imageLanguage() passes a
        // temporary string, and a view into that would dangle.
        if (language == code) return language;
    }
    return EnglishCode;
}

std::string_view imageLanguage(const SettingsStore& store) { return languageOrEnglish(getInGameLanguage(store)); }

std::string_view decideStartingLanguage(const SettingsStore& store, std::string_view systemLanguage) {
    // Tests for the key, not for a usable value: a stored "XX" gives English even on a French
    // device.
    if (keys::has(store, keys::GameLanguage.key)) return languageOrEnglish(getInGameLanguage(store));
    return languageForSystemLanguage(systemLanguage);
}

void switchInGameLanguage(SettingsStore& store, LocalizationTables& tables, std::string_view LANG) {
    keys::write(store, keys::GameLanguage, LANG);
    tables.reloadLocalizationData(LANG);
}

std::string_view applyStartingLanguage(SettingsStore& store, LocalizationTables& tables,
                                       std::string_view systemLanguage) {
    // Has to come before the switch, which writes the key and so ends the first-run case.
    const std::string_view language = decideStartingLanguage(store, systemLanguage);
    switchInGameLanguage(store, tables, language);
    return language;
}

SelectorAction selectorActionFor(std::string_view buttonTag) {
    using Kind = SelectorAction::Kind;
    if (buttonTag == "LANG_SELECTOR") return {Kind::ToggleSelector, {}};
    if (buttonTag == "LANG_GRAYER") return {Kind::CloseSelector, {}};
    constexpr std::string_view LanguageButtonPrefix = "LANG_";
    if (buttonTag.substr(0, LanguageButtonPrefix.size()) == LanguageButtonPrefix) {
        // "LANG_RU" leaves "RU" and is a choice; "LANG_ru" leaves "ru", which is no code, and
        // falls through to Nothing.
        const std::string_view code = buttonTag.substr(LanguageButtonPrefix.size());
        if (isLanguageCode(code)) return {Kind::ChooseLanguage, languageOrEnglish(code)};
    }
    return {};
}

LanguageSelectorState::Outcome LanguageSelectorState::press(std::string_view buttonTag) {
    const SelectorAction action = selectorActionFor(buttonTag);
    Outcome outcome;
    switch (action.kind) {
        // Leaves before `handled` is set, so a foreign button changes neither the state nor the
        // outcome.
        case SelectorAction::Kind::Nothing: return outcome;
        case SelectorAction::Kind::ToggleSelector: languageSelectorState = !languageSelectorState; break;
        case SelectorAction::Kind::CloseSelector: languageSelectorState = false; break;
        case SelectorAction::Kind::ChooseLanguage:
            outcome.chosenLanguage = action.languageCode;
            languageSelectorState = false;
            break;
    }
    outcome.handled = true;
    return outcome;
}

}  // namespace shunter::localization
