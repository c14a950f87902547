#include "play_fx/semafore_manager.h"

#include "core/settings_store.h"
#include "platform/engine/world.h"

namespace shunter {

void semaforeManager::awake() {
    SettingsStore* store = world().service<SettingsStore>();
    if (!store) return;
    const int shown = store->getInt(HintCountKey, 0);
    if (shown > LastHintedShowing) return;
    store->setInt(HintCountKey, shown + 1);
    world().destroy(handCopy_);
    handCopy_ = {};
    if (world().alive(hand)) handCopy_ = world().instantiate(hand);
}

void semaforeManager::onDisable() {
    world().destroy(handCopy_);
    handCopy_ = {};
}

}  // namespace shunter
