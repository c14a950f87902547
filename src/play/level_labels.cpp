/*
 * Fills the play scene's small labels and moves the payout coins. The level and move labels are
 * written once, in awake, so what they read from GamePlay, the settings or the catalogue has to be
 * in place before they are created; the balance label reads the store again on a timer instead. A
 * coin is first thrown by the physics body and then steered by position to the counter.
 */
#include "play/level_labels.h"

#include <algorithm>

#include "core/settings_store.h"
#include "fx/ease_f.h"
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
constexpr float CoinFlightArc = 1.2f;  // how far above the straight way a coin flies at its middle

}  // namespace

void LevelNumberIndicator::redraw() {
    setLabelText(world(), noLabel, localizedText(world(), "LABEL_Level") + " " + std::to_string(LevelNumberToShow));
    setLabelText(world(), groupLabel, groupKey.empty() ? std::string() : localizedText(world(), groupKey));
    if (GameObject* boss = world().get(bossLabel)) boss->setActive(BossLevel);
}

// Points the handles at the copy's own children, so that redraw on a copy leaves the template's
// labels alone.
void LevelNumberIndicator::afterCopy(const CopyMap& copy) {
    noLabel = copy(noLabel);
    bossLabel = copy(bossLabel);
    groupLabel = copy(groupLabel);
}

void LevelFailedManager::showLabelTime() { show(TimeLabelPrefab); }
void LevelFailedManager::showLabelMove() { show(MoveLabelPrefab); }

void LevelFailedManager::show(ObjectHandle prefab) {
    // The earlier copy goes first, so a second call replaces the reason instead of laying another
    // over it.
    world().destroy(reasonLabel);
    reasonLabel = world().instantiate(prefab, handle());
}

void GetLevelNo::awake() {
    const SettingsStore* store = world().service<SettingsStore>();
    int shown = 1;
    const auto* play = world().component<GamePlay>(world().find("GamePlay"));
    // The daily puzzle is tested first, whatever world the settings name. A missing store falls
    // through to the catalogue, and 1 stays when no source answers.
    if (play && play->Daily) {
        shown = play->DailyShortest;
    } else if (store && keys::read(*store, keys::World) != 0) {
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
    // Each coin leaves for the counter a little after the one made before it.
    int earlier = 0;
    for (ObjectHandle h : world().allObjects())
        if (h != handle() && world().component<coin>(h)) ++earlier;
    // With the defaults, a coin that finds two others leaves at 0.45 + 2 × 0.09 = 0.63 s. This is
    // set before the early return below, so a coin without a body still flies.
    departure_ = burst + stagger * float(earlier);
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
    age_ += world().deltaTime();
    if (!flying_ && age_ >= departure_) {
        ObjectHandle counter = world().find("CoinIcon");
        if (counter.isNone()) counter = world().findWithTag("CoinsCounter");
        if (const GameObject* target = world().get(counter)) {
            flying_ = true;
            from_ = object().position();
            to_ = {target->position().x, target->position().y, from_.z};
            if (auto* body = getComponent<RigidBody>()) {
                // From here setPosition moves the coin, so the body must stop driving it and lose
                // the speed of the throw.
                body->isKinematic = true;
                body->velocity = {};
                body->angularVelocity = 0;
            }
        }
    }
    if (flying_) {
        // The lower bound on `flight` keeps a zero from dividing; t stops at 1, which ends the
        // flight.
        const float t = std::min((age_ - departure_) / std::max(flight, 1e-3f), 1.f);
        // Slow away, quick in, on a shallow arc above the straight way.
        const float along = easeF::EaseInQuad(0, 1, t);
        // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the coin is lifted by 1.2 at half time
        // and lands exactly on `to_`.
        const float lift = CoinFlightArc * 4 * t * (1 - t);
        object().setPosition({from_.x + (to_.x - from_.x) * along, from_.y + (to_.y - from_.y) * along + lift, from_.z});
        if (t >= 1) world().destroy(handle());
        return;
    }
    // This clock also runs while a coin waits to leave, so `departure_` has to stay below `timer`.
    if (timer < 0) world().destroy(handle());
    timer -= world().deltaTime();
}

// Shown at once, as update waits more than a second before its first reading.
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
