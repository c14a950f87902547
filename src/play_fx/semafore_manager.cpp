#include "play_fx/semafore_manager.h"

#include <cmath>
#include <numbers>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/world.h"

namespace shunter {

void semaforeManager::awake() {
    restScale_ = object().localScale();
    age_ = 0;
    explainOnce();
    SettingsStore* store = world().service<SettingsStore>();
    if (!store) return;
    const int shown = keys::read(*store, keys::SemaphoreHintCount);
    if (shown > LastHintedShowing) return;
    keys::write(*store, keys::SemaphoreHintCount, shown + 1);
    dropCopy(handCopy_);
    if (world().alive(hand)) handCopy_ = world().instantiate(hand);
}

void semaforeManager::explainOnce() {
    if (!world().alive(caption) || !world().find(ExplainedMarker).isNone()) return;
    // The mark survives scene loads, so the caption comes once a game.
    world().get(world().createObject(ExplainedMarker))->keepAcrossLoads();
    captionCopy_ = world().instantiate(caption);
    world().destroy(captionCopy_, captionSeconds);
}

void semaforeManager::update() {
    age_ += world().deltaTime();
    const float swell = 1 + pulseAmount * std::sin(2 * std::numbers::pi_v<float> * age_ / pulsePeriod);
    object().setLocalScale({restScale_.x * swell, restScale_.y * swell, restScale_.z});
}

void semaforeManager::onDisable() {
    dropCopy(handCopy_);
    dropCopy(captionCopy_);
}

// Both copies also go by themselves, the hand after its timer and the
// caption after its time: one already gone is only forgotten.
void semaforeManager::dropCopy(ObjectHandle& copy) {
    if (world().alive(copy)) world().destroy(copy);
    copy = {};
}

}  // namespace shunter
