// Which interface language the game speaks: the choice kept in the settings
// store under "GAME_LANG", the first-run guess from the device's system
// language, and what the language selector's buttons ask for. The engine's
// `LanguageSelector` and `ImageLocalization` components call these; until a
// screen has a selector, a scene start calls applyStartingLanguage() so that a
// language stored under "GAME_LANG" takes effect. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "localization/localization_tables.h"

namespace shunter::localization {

// The stored "GAME_LANG" as it stands, the empty text when absent.
std::string getInGameLanguage(const SettingsStore& store);

// The language a code stands for: the code itself when it is one of the six,
// else "EN". What the selector's flag and ImageLocalization show.
std::string_view languageOrEnglish(std::string_view code);

// `ImageLocalization`'s language: the stored "GAME_LANG" if it is one of the
// six codes, else "EN" (absent included). On "EN" the picture stays as the
// scene set it; otherwise it takes the sprite of that language.
std::string_view imageLanguage(const SettingsStore& store);

// The selector's decision when its scene starts: a stored "GAME_LANG" (any
// of the six, anything else counting as "EN"); on the first run, when nothing
// is stored, the language of the device (languageForSystemLanguage).
std::string_view decideStartingLanguage(const SettingsStore& store, std::string_view systemLanguage);

// Stores LANG under "GAME_LANG" as given, then reloads the tables for it
// (which load English for anything but the five other codes).
void switchInGameLanguage(SettingsStore& store, LocalizationTables& tables, std::string_view LANG);

// decideStartingLanguage() then switchInGameLanguage(): from then on the
// stored value decides, and a stored "XX" is overwritten with "EN". Returns
// the language now in use.
std::string_view applyStartingLanguage(SettingsStore& store, LocalizationTables& tables,
                                       std::string_view systemLanguage);

// What a touched button of the language selector does, by its `buttonTag`.
struct SelectorAction {
    enum class Kind {
        Nothing,         // not a selector button
        ToggleSelector,  // "LANG_SELECTOR": open a closed selector, close an open one
        CloseSelector,   // "LANG_GRAYER": the dimming layer behind the open selector
        ChooseLanguage,  // "LANG_EN" ... "LANG_DE": switch, then close
    };
    Kind kind = Kind::Nothing;
    std::string_view languageCode;  // set for ChooseLanguage only

    friend bool operator==(const SelectorAction&, const SelectorAction&) = default;
};

// Every action but Nothing plays the click sound first.
SelectorAction selectorActionFor(std::string_view buttonTag);

// The selector's open or closed state and what a touched button does to it
// and to the language. Closed on every scene start; "LANG_SELECTOR" toggles,
// the grey layer and every language button close.
class LanguageSelectorState {
public:
    struct Outcome {
        bool handled = false;  // a selector button: click, then redraw the selector
        std::string_view chosenLanguage;  // set when a language button was touched
    };

    bool languageSelectorState = false;  // open

    // Applies the button's action to the state; on a language button the
    // caller switches to the language it names (switchInGameLanguage).
    Outcome press(std::string_view buttonTag);
};

}  // namespace shunter::localization
