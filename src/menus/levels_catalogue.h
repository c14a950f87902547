// The catalogue as a scene object: the play scene and the menus find
// the object named "LevelsDB" and reach the `LevelsDB` it carries. The
// catalogue reads the settings store the world provides (or an empty store of
// its own when there is none) and writes diagnostics to the debug log.
#pragma once

#include <memory>

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "platform/engine/component.h"

namespace shunter {

class LevelsCatalogue : public Component {
public:
    LevelsCatalogue() = default;
    LevelsCatalogue(const LevelsCatalogue&) = delete;

    // The catalogue; made in awake, so it exists for every start().
    LevelsDB& db() { return *db_; }

    void awake() override;

    // The catalogue of the scene's "LevelsDB" object, nullptr when missing.
    static LevelsDB* find(World& world);

private:
    MemorySettingsStore fallbackStore_;
    std::unique_ptr<LevelsDB> db_;
};

}  // namespace shunter
