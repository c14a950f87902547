// `LanguageSelector`: the main menu's language control. Closed, it is the flag
// of the current language (on the object named "FlagImage"); a tap opens it:
// the grey layer `Grayer` dims the screen and copies of the six language
// buttons (`LanguagesPrefabs`, tags "LANG_EN" ... "LANG_DE") appear under the
// selector. A language button stores the choice under "GAME_LANG" and
// applies it to every label at once (the screen is built again in the new
// language); the grey layer or the flag closes it. When the scene starts it
// decides the language: the stored one, or on the very first run the
// device's (the PhonePlatform service). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "localization/language_choice.h"
#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class LanguageSelector : public TapRouter {
public:
    ObjectHandle MusicManager;
    std::vector<ObjectHandle> LanguagesPrefabs;   // templates, in display order
    std::vector<ObjectHandle> languagesPrefabs;   // the copies shown now
    std::string EN_Flag = "flag_EN", RU_Flag = "flag_RU", PT_Flag = "flag_PT", FR_Flag = "flag_FR",
                ES_Flag = "flag_ES", DE_Flag = "flag_DE";
    ObjectHandle Grayer;

    void start() override;
    void detectStartingGameLanguage();
    void switchInGameLanguage(const std::string& LANG);
    std::string getInGameLanguage() const;
    void redrawSelector();

    bool open() const { return state_.languageSelectorState; }

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    const std::string& flagOf(std::string_view language) const;

    localization::LanguageSelectorState state_;
};

}  // namespace shunter
