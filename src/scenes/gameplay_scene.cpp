#include "scenes/gameplay_scene.h"

#include <string>

#include "core/settings_store.h"
#include "localization/language_choice.h"
#include "localization/localization_tables.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/levels_catalogue.h"
#include "scenes/yard_layout.h"

namespace shunter {

GamePlay& buildGamePlayController(World& world, const YardLayout& yard) {
    world.get(world.createObject("LevelsDB"))->addComponent<LevelsCatalogue>();
    GamePlay& play = world.get(world.createObject("GamePlay"))->addComponent<GamePlay>();
    for (int i = 0; i < GamePlay::DockCount; ++i) play.Dock[size_t(i)] = yard.docks[size_t(i)];
    play.VagonPrefab = yard.VagonPrefab;
    play.RailsPrefab = yard.RailsPrefab;
    play.DockAreaBlockedPrefab = yard.DockAreaBlockedPrefab;
    play.TrackFullPrefab = yard.TrackFullPrefab;
    play.NotAllowedPrefab = yard.NotAllowedPrefab;
    return play;
}

namespace {

void buildGamePlayScene(World& world) {
    localization::LocalizationTables texts;
    texts.loadStartingTables();
    if (const SettingsStore* store = world.service<SettingsStore>())
        texts.reloadLocalizationData(store->getString("GAME_LANG", "EN"));
    YardLayout yard = buildYardLayout(world, texts);
    buildGamePlayController(world, yard);
}

}  // namespace

void registerGamePlayScene(World& world) { world.registerScene(GamePlaySceneName, buildGamePlayScene); }

}  // namespace shunter
