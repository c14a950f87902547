/*
 * Decides the language, stores and applies it, and draws the selector. The store holds the current
 * language, while `state_` holds only whether the selector is open. start() therefore settles the
 * language before redrawSelector() reads it back for the flag. A tap goes through `state_`, which
 * says whether it was handled and whether a language was chosen; both cases end in a redraw.
 */
#include "menus/language_selector.h"

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/services/phone_platform.h"
#include "ui/localization.h"

namespace shunter {

void LanguageSelector::start() {
    detectStartingGameLanguage();
    state_.languageSelectorState = false;
    redrawSelector();
}

void LanguageSelector::detectStartingGameLanguage() {
    const SettingsStore* store = world().service<SettingsStore>();
    const PhonePlatform* phone = world().service<PhonePlatform>();
    // An empty store stands in when the world has no store service, so the decision still has one
    // to read.
    MemorySettingsStore none;
    switchInGameLanguage(std::string(
        localization::decideStartingLanguage(store ? *store : none, phone ? phone->systemLanguage() : "")));
}

// Without a store the labels still change, but nothing is kept, and getInGameLanguage() goes on
// returning an empty string.
void LanguageSelector::switchInGameLanguage(const std::string& LANG) {
    if (SettingsStore* store = world().service<SettingsStore>())
        keys::write(*store, keys::GameLanguage, LANG);
    localizationObject(world()).reloadLocalizationData(LANG);
}

std::string LanguageSelector::getInGameLanguage() const {
    const SettingsStore* store = world().service<SettingsStore>();
    return store ? localization::getInGameLanguage(*store) : std::string();
}

const std::string& LanguageSelector::flagOf(std::string_view language) const {
    if (language == "RU") return RU_Flag;
    if (language == "FR") return FR_Flag;
    if (language == "PT") return PT_Flag;
    if (language == "ES") return ES_Flag;
    if (language == "DE") return DE_Flag;
    // Also the answer for an empty or unknown language.
    return EN_Flag;
}

void LanguageSelector::redrawSelector() {
    // The old copies go first, so that redrawing an open selector doesn't stack a second set of
    // buttons on it.
    for (ObjectHandle copy : languagesPrefabs) world().destroy(copy);
    languagesPrefabs.clear();
    if (GameObject* grayer = world().get(Grayer)) grayer->setActive(false);
    if (open()) {
        for (ObjectHandle prefab : LanguagesPrefabs) {
            const ObjectHandle copy = world().instantiate(prefab, handle());
            if (GameObject* o = world().get(copy)) {
                // Keeps the template's x and y but puts the copy at the selector's own depth.
                const Vec3 p = o->localPosition();
                o->setLocalPosition({p.x, p.y, 0});
            }
            languagesPrefabs.push_back(copy);
        }
        if (GameObject* grayer = world().get(Grayer)) grayer->setActive(true);
    }
    // Runs whether open or closed, since the language may have changed since the last draw.
    if (GameObject* flag = world().get(world().find("FlagImage")))
        if (auto* sprite = flag->getComponentInChildren<SpriteRenderer>()) sprite->setSprite(flagOf(getInGameLanguage()));
}

bool LanguageSelector::touchEvents(const std::string& buttonTag) {
    const auto outcome = state_.press(buttonTag);
    if (!outcome.handled) return false;
    if (!outcome.chosenLanguage.empty()) {
        switchInGameLanguage(std::string(outcome.chosenLanguage));
        // Every label of the screen in the new language at once: the screen
        // is built again, which also re-fits each caption to its box.
        redrawSelector();
        leaveFor(world().sceneName());
        return true;
    }
    redrawSelector();
    return true;
}

void LanguageSelector::dumpState(nlohmann::json& dump) const {
    dump["menu"]["language"] = localization::languageOrEnglish(getInGameLanguage());
    dump["menu"]["selectorOpen"] = open();
}

}  // namespace shunter
