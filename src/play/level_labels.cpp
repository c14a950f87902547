#include "play/level_labels.h"

#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "platform/engine/rigid_body.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "menus/levels_catalogue.h"
#include "ui/localization.h"

namespace shunter {

namespace {

void setLabelText(World& world, ObjectHandle h, std::string text) {
    if (auto* label = world.component<TextLabel>(h)) label->setText(std::move(text));
}

// The coins' push: up and a little sideways, with a spin.
constexpr float CoinTorque = 30;
constexpr float CoinSideForce = 30;
constexpr float CoinUpForceMin = 70, CoinUpForceMax = 100;

}  // namespace

void LevelNumberIndicator::redraw() {
    setLabelText(world(), noLabel, localizedText(world(), "LABEL_Level") + " " + std::to_string(LevelNumberToShow));
    if (GameObject* boss = world().get(bossLabel)) boss->setActive(BossLevel);
}

void LevelNumberIndicator::afterCopy(const CopyMap& copy) {
    noLabel = copy(noLabel);
    bossLabel = copy(bossLabel);
}

void LevelFailedManager::showLabelTime() { show(TimeLabelPrefab); }
void LevelFailedManager::showLabelMove() { show(MoveLabelPrefab); }

void LevelFailedManager::show(ObjectHandle prefab) {
    world().destroy(reasonLabel);
    reasonLabel = world().instantiate(prefab, handle());
}

void GetLevelNo::awake() {
    const SettingsStore* store = world().service<SettingsStore>();
    int shown = 1;
    if (store && keys::read(*store, keys::World) != 0) {
        shown = keys::read(*store, keys::SelectedLevel1);
    } else if (LevelsDB* db = LevelsCatalogue::find(world())) {
        shown = db->GetLevelVisibleNumberForWorld0();
    }
    if (auto* label = getComponent<TextLabel>()) label->setText(std::to_string(shown));
}

void GetMovesNo::awake() {
    auto* play = world().component<GamePlay>(world().find("GamePlay"));
    if (auto* label = getComponent<TextLabel>()) label->setText(std::to_string(play ? play->GetMovesNo() : 0));
}

void coin::awake() {
    auto* body = getComponent<RigidBody>();
    auto* play = world().component<GamePlay>(world().find("GamePlay"));
    if (!body || !play) return;
    RandomSource& r = play->random();
    body->addTorque(r.floatInRange(-CoinTorque, CoinTorque));
    float x = r.floatInRange(-CoinSideForce, CoinSideForce);
    float y = r.floatInRange(CoinUpForceMin, CoinUpForceMax);
    body->addRelativeForce({x, y});
}

void coin::update() {
    if (timer < 0) world().destroy(handle());
    timer -= world().deltaTime();
}

void GetCoinNo::awake() { show(); }

void GetCoinNo::update() {
    Timer += world().deltaTime();
    if (Timer > 1) {
        Timer = 0;
        show();
    }
}

void GetCoinNo::show() {
    const SettingsStore* store = world().service<SettingsStore>();
    if (auto* label = getComponent<TextLabel>()) label->setText(std::to_string(store ? keys::read(*store, keys::CoinsForCoinLabel) : 0));
}

}  // namespace shunter
