#include "scenes/gameplay_scene.h"

#include <functional>
#include <string>

#include "audio/components/music_manager.h"
#include "audio/components/sound_templates.h"
#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "menus/levels_catalogue.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "scenes/gameplay_editor_scene.h"
#include "scenes/gameplay_templates.h"
#include "scenes/info_help_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/yard_layout.h"
#include "tools/daily/daily_puzzle.h"
#include "tutorial/components/in_game_tutorial_manager.h"
#include "ui/localization.h"
#include "yard/wagon_pointer.h"

namespace shunter {

namespace {

// The tutorial's fingertip rests on a dock's wagons, in the middle of the four
// places a tutorial dock fills (outwards from the dock's centre), so that it
// names the dock's row; the pointer then slides it along to the dock's last
// wagon. In front of the yard and behind the dialogs.
constexpr float TipAboveDock = 0.7f;  // the wagons' bodies, above the rails
constexpr float TipOutwards = 0.96f;  // from the dock's centre towards its closed end
constexpr float HandZ = -8;
constexpr float HandSpriteSize = 1.6f;
constexpr Vec2 FingertipInSprite{0.43f, 0.06f};  // where the drawing's fingertip is, from its top left

void buildTutorial(World& world, const YardLayout& yard) {
    ObjectHandle h = world.createObject("Tutorial");
    world.get(h)->tag = "Tutorial";
    auto& tutorial = world.get(h)->addComponent<InGameTutorialManager>();
    auto handOver = [&](int dock) {
        GameObject* d = world.get(yard.docks[size_t(dock - 1)]);
        Vec3 at = d ? d->position() : Vec3{};
        float outwards = at.x < 0 ? -TipOutwards : TipOutwards;
        return Vec3{at.x + outwards, at.y + TipAboveDock, HandZ};
    };
    tutorial.Dock3 = handOver(3);
    tutorial.Dock4 = handOver(4);
    tutorial.Dock9 = handOver(9);
    tutorial.Dock10 = handOver(10);
    tutorial.Hand = world.createTemplate("Hand");
    auto& pointer = world.get(tutorial.Hand)->addComponent<WagonPointer>();
    for (int n : {3, 4, 9, 10}) pointer.docks.push_back(yard.docks[size_t(n - 1)]);
    pointer.finger = world.createObject("Finger", tutorial.Hand);
    auto& sprite = world.get(pointer.finger)->addComponent<SpriteRenderer>();
    sprite.setSprite("icon_hand");
    if (const Sprite* s = world.sprites().get(sprite.sprite); s && s->worldSize().y > 0) {
        float scale = HandSpriteSize / s->worldSize().y;
        world.get(pointer.finger)->setLocalScale({scale, scale, 1});
        const Vec2 size{s->worldSize().x * scale, HandSpriteSize};
        pointer.tip = {(FingertipInSprite.x - 0.5f) * size.x, (0.5f - FingertipInSprite.y) * size.y};
    }
    world.get(pointer.finger)->setLocalPosition({-pointer.tip.x, -pointer.tip.y, 0});
}

// A portrait window is filled, not letterboxed: the yard across its width, the
// HUD along its top and bottom edges.
constexpr float NarrowestAspect = 9.f / 21.f;

void buildGamePlayScene(World& world) {
    world.camera().minAspect = NarrowestAspect;
    const localization::LocalizationTables& texts = localizationObject(world).tables();
    YardLayout yard = buildYardLayout(world, texts);
    GamePlay& play = buildGamePlayController(world, yard);
    setGamePlayTemplates(play, buildGamePlayTemplates(world, texts));
}

}  // namespace

GamePlay& buildGamePlayController(World& world, const YardLayout& yard,
                                  const std::function<GamePlay&(GameObject&)>& addController) {
    world.get(world.createObject("LevelsDB"))->addComponent<LevelsCatalogue>();
    GameObject& object = *world.get(world.createObject("GamePlay"));
    GamePlay& play = addController ? addController(object) : object.addComponent<GamePlay>();
    for (int i = 0; i < GamePlay::DockCount; ++i) play.Dock[size_t(i)] = yard.docks[size_t(i)];
    play.VagonPrefab = yard.VagonPrefab;
    play.RailsPrefab = yard.RailsPrefab;
    play.DockAreaBlockedPrefab = yard.DockAreaBlockedPrefab;
    play.TrackFullPrefab = yard.TrackFullPrefab;
    play.NotAllowedPrefab = yard.NotAllowedPrefab;
    musicManager& music = addMusicManager(world);
    music.MusicButtonOn = false;  // the music switch sits in the pause menu
    play.MusicManager = music.handle();
    buildTutorial(world, yard);
    play.DailyPuzzleMaker = [](const DailyDate& day) {
        const DailyPuzzle puzzle = makeDailyPuzzle(day);
        return GamePlay::DailyLevel{puzzle.grid, puzzle.shortest, puzzle.seed};
    };
    return play;
}

void registerGamePlayScene(World& world) {
    world.registerScene(GamePlaySceneName, buildGamePlayScene);
    registerGamePlayEditorScene(world);
    registerMenuScenes(world);
    registerInfoHelpScene(world);
}

}  // namespace shunter
