/*
 * Makes the level catalogue once, in awake(), and lets other code reach it through the scene
 * object's name.
 */
#include "menus/levels_catalogue.h"

#include "platform/engine/world.h"
#include "platform/services/debug_log.h"

namespace shunter {

void LevelsCatalogue::awake() {
    if (db_) return;
    const SettingsStore* store = world().service<SettingsStore>();
    db_ = std::make_unique<LevelsDB>(store ? *store : fallbackStore_);
    if (DebugLog* log = world().service<DebugLog>())
        db_->setLog([log](std::string_view line) { log->write(line); });
}

// Call it only after awake() has run, since db() dereferences the pointer filled there.
LevelsDB* LevelsCatalogue::find(World& world) {
    auto* c = world.component<LevelsCatalogue>(world.find("LevelsDB"));
    return c ? &c->db() : nullptr;
}

}  // namespace shunter
