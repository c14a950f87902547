#include "ui/localization.h"

#include "core/settings_store.h"
#include "localization/language_choice.h"
#include "platform/engine/world.h"
#include "platform/services/phone_platform.h"

namespace shunter {

void Localization::awake() {
    ObjectHandle first = world().find(ObjectName);
    Localization* instance = world().component<Localization>(first);
    if (instance && instance != this && !instance->isDuplicate()) {
        duplicate_ = true;
        world().destroy(handle());
    } else {
        object().keepAcrossLoads();
    }
    // A label built before this object may have loaded the tables already,
    // with the scene's language; starting over would lose it.
    if (!loaded_) {
        tables_.loadStartingTables();
        loaded_ = true;
    }
}

void Localization::applyLanguageForScene() {
    if (!loaded_) {
        // A label of the same scene may ask before this object's awake.
        tables_.loadStartingTables();
        loaded_ = true;
    }
    // A scene load removes the mark, so a scene loaded again under the same
    // name still counts as a new start.
    if (world().alive(sceneMark_)) return;
    sceneMark_ = world().createObject(SceneMarkName);
    SettingsStore* store = world().service<SettingsStore>();
    if (!store) return;
    const PhonePlatform* phone = world().service<PhonePlatform>();
    language_ = std::string(localization::applyStartingLanguage(*store, tables_, phone ? phone->systemLanguage() : ""));
}

const localization::LocalizationTables& Localization::tables() {
    applyLanguageForScene();
    return tables_;
}

const std::string& Localization::localizationGetString(std::string_view Key) {
    return tables().localizationGetString(Key);
}

int32_t Localization::localizationGetTextSize(std::string_view Key) { return tables().localizationGetTextSize(Key); }

float Localization::localizationGetTextRadius(std::string_view Key) { return tables().localizationGetTextRadius(Key); }

void Localization::reloadLocalizationData(std::string_view LANG) {
    applyLanguageForScene();
    tables_.reloadLocalizationData(LANG);
    language_ = std::string(localization::languageOrEnglish(LANG));
}

Localization* findLocalization(const World& world) {
    return world.component<Localization>(world.find(Localization::ObjectName));
}

Localization& localizationObject(World& world) {
    if (Localization* l = findLocalization(world)) return *l;
    return world.get(world.createObject(Localization::ObjectName))->addComponent<Localization>();
}

std::string localizedText(const World& world, std::string_view key) {
    if (Localization* l = findLocalization(world)) return l->localizationGetString(key);
    localization::LocalizationTables english;
    english.loadStartingTables();
    return english.localizationGetString(key);
}

}  // namespace shunter
