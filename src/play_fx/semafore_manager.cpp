#include "play_fx/semafore_manager.h"

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/world.h"

namespace shunter {

void semaforeManager::awake() {
    SettingsStore* store = world().service<SettingsStore>();
    if (!store) return;
    const int shown = keys::read(*store, keys::SemaphoreHintCount);
    if (shown > LastHintedShowing) return;
    keys::write(*store, keys::SemaphoreHintCount, shown + 1);
    world().destroy(handCopy_);
    handCopy_ = {};
    if (world().alive(hand)) handCopy_ = world().instantiate(hand);
}

void semaforeManager::onDisable() {
    world().destroy(handCopy_);
    handCopy_ = {};
}

}  // namespace shunter
