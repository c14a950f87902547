/*
 * Swaps the object's sprite at scene start for the one named for the stored language.
 */
#include "ui/image_localization.h"

#include "core/settings_store.h"
#include "localization/language_choice.h"
#include "platform/engine/engine.h"

namespace shunter {

std::string ImageLocalization::detectStartingGameLanguage() const {
    const SettingsStore* store = world().service<SettingsStore>();
    // An empty store takes the place of a missing settings service, so imageLanguage() decides the
    // language either way.
    MemorySettingsStore none;
    return std::string(localization::imageLanguage(store ? *store : none));
}

void ImageLocalization::start() {
    const std::string language = detectStartingGameLanguage();
    const std::string* sprite = nullptr;
    if (language == "RU") sprite = &RU;
    else if (language == "PT") sprite = &PT;
    else if (language == "FR") sprite = &FR;
    else if (language == "ES") sprite = &ES;
    else if (language == "DE") sprite = &DE;
    // A null pointer means that no branch matched; the renderer is then not touched.
    if (!sprite || sprite->empty()) return;
    if (auto* renderer = getComponent<SpriteRenderer>()) renderer->setSprite(*sprite);
}

}  // namespace shunter
