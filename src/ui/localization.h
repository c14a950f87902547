// `Localization`: the surviving holder of the string tables, on the scene
// object named "Localization". The first one made becomes the game's
// instance and is kept across scene loads; a copy in a later scene destroys
// its own object. The game starts in English; the language stored under
// "GAME_LANG" takes effect when a scene starts (the first look-up of a scene,
// so the labels built with the scene already show it). Until the menus have a
// language selector this is where the stored choice is applied, with the
// device's language (the PhonePlatform service) on the very first run.
//
// Other components find it by the object's name at each use: see
// findLocalization(). Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "localization/localization_tables.h"
#include "platform/engine/component.h"

namespace shunter {

class World;

class Localization : public Component {
public:
    static constexpr const char* ObjectName = "Localization";
    // The empty object that marks the scene whose start applied the language.
    static constexpr const char* SceneMarkName = "LanguageOfThisScene";

    void awake() override;

    // Look-ups; each first brings the tables up to the current scene's language.
    const std::string& localizationGetString(std::string_view Key);
    int32_t localizationGetTextSize(std::string_view Key);
    float localizationGetTextRadius(std::string_view Key);
    // The tables for the current scene's language.
    const localization::LocalizationTables& tables();

    // Loads another language at once (a selector's choice); labels already on
    // screen keep their text until they are redrawn.
    void reloadLocalizationData(std::string_view LANG);
    // The language loaded now ("EN" before any was applied).
    const std::string& currentLanguage() const { return language_; }

    // The instance this one gave way to: it destroys its own object.
    bool isDuplicate() const { return duplicate_; }

private:
    void applyLanguageForScene();

    localization::LocalizationTables tables_;
    std::string language_ = "EN";
    ObjectHandle sceneMark_;  // an empty object of the scene the language was applied for
    bool loaded_ = false;
    bool duplicate_ = false;
};

// The live instance on the object named "Localization", nullptr when the
// scene has none.
Localization* findLocalization(const World& world);
// The live instance, made (object and component) when there is none yet: the
// first scene that wants the string tables makes the one that survives.
Localization& localizationObject(World& world);

// The text of a key for code that reads texts directly (the level number
// label): the instance's, or the English table's when there is none.
std::string localizedText(const World& world, std::string_view key);

}  // namespace shunter
