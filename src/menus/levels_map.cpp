/*
 * Draws the career model as a road of level buttons and keeps the view on the marker while it
 * travels. awake() makes the model, the road and the buttons; start() places marker and view;
 * update() redraws changed levels and moves the marker. Locks, stars and the marker's progress
 * live in CareerMap, and the objects here only mirror them.
 */
#include "menus/levels_map.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "menus/fs_scroll_controller.h"
#include "menus/level_buttons.h"
#include "platform/engine/engine.h"

namespace shunter {

namespace {

constexpr float LevelZ = -1, RoadZ = -0.5f;
// How quickly the view catches up with a travelling marker (share per second).
constexpr float FollowRate = 6;

void showChild(GameObject& level, const char* name, bool on) {
    if (GameObject* child = level.world().get(level.findChild(name))) child->setActive(on);
}

}  // namespace

// The model is made here rather than in start(), so that other scripts can call completeLevel() or
// goToLevel() from their own start().
void LevelsMap::awake() {
    SettingsStore* store = world().service<SettingsStore>();
    map_ = std::make_unique<CareerMap>(store ? *store : fallbackStore_);
    buildRoad();
    for (int n = 1; n <= CareerMap::LevelCount; ++n) {
        const ObjectHandle copy = world().instantiate(LevelPrefab, handle());
        GameObject* o = world().get(copy);
        if (!o) continue;
        o->name = "MapLevel" + std::to_string(n);
        const Vec2 at = careerLevelPoint(n, layout);
        o->setLocalPosition({at.x, at.y, LevelZ});
        if (auto* script = o->getComponent<ButtonScript>()) script->buttonTag = std::to_string(n);
        if (auto* label = o->getComponentInChildren<TextLabel>()) label->setText(std::to_string(n));
        showChild(*o, "Crown", map_->isBoss(n));
        // Added in number order, because refresh() looks up level n at index n - 1.
        levels_.push_back(copy);
    }
}

// One stretch joins each level to the next, so the loop ends one short: 91 levels need 90
// stretches.
void LevelsMap::buildRoad() {
    for (int n = 1; n < CareerMap::LevelCount; ++n) {
        const Vec2 a = careerLevelPoint(n, layout), b = careerLevelPoint(n + 1, layout);
        const Vec2 d = b - a;
        const ObjectHandle piece = world().instantiate(RoadPrefab, handle());
        GameObject* o = world().get(piece);
        if (!o) continue;
        // The piece is centred between its two levels, turned to their direction and stretched to
        // their distance. From (0, 0) to (3, 4) it sits at (1.5, 2), turned about 53 degrees, its
        // x scale multiplied by 5.
        const Vec2 mid = (a + b) * 0.5f;
        o->setLocalPosition({mid.x, mid.y, RoadZ});
        o->setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * RadToDeg});
        Vec3 s = o->localScale();
        o->setLocalScale({s.x * d.length(), s.y, s.z});
    }
}

// The marker has to be placed in the model first, as the opening scroll position is worked out
// from it.
void LevelsMap::start() {
    map_->placeMarker(map_->startingMarkerLevel());
    if (auto* scroll = getComponent<FSScrollController>()) {
        scroll->contentHeight = careerRoadLength(layout) + 2 * world().camera().size();
        // The bounds are worked out on the scroll's first frame; the view
        // starts on the marker, within the road's ends.
        const float overflow = std::max(scroll->contentHeight - world().camera().visibleHeight(), 0.f);
        Vec3 at = object().position();
        at.y = std::clamp(scrollFor(map_->markerPosition()), 0.f, overflow);
        object().setPosition(at);
    }
    placeMarker();
}

// The holder moves opposite to the point it centres: a point at y -12 needs the holder at y 12.
float LevelsMap::scrollFor(float markerPosition) const {
    return -careerRoadPoint(markerPosition, layout).y;
}

// Redrawing waits for this call, so several completed levels in one frame cost one refresh. While
// the marker stands still the view is left to the scroll controller.
void LevelsMap::update() {
    if (dirty_) refresh();
    if (!map_->travelling()) return;
    map_->update(world().deltaTime());
    placeMarker();
    if (auto* scroll = getComponent<FSScrollController>()) {
        Vec3 at = object().position();
        const float goal = std::clamp(scrollFor(map_->markerPosition()), 0.f, scroll->contentOverflowY);
        // Covers a share of the remaining gap: with a 0.05 s frame that is 0.3, so a gap of 10
        // closes by 3. The cap at 1 makes a long frame land on the goal instead of passing it.
        at.y += (goal - at.y) * std::min(1.f, FollowRate * world().deltaTime());
        object().setPosition(at);
        // Stops a coast left over from the finger, which would pull against the follow movement.
        scroll->scrollVelocity = 0;
    }
}

// A locked level shows its lock in place of its number. The star is a plain on or off mark, the
// same for one star as for three.
void LevelsMap::refresh() {
    dirty_ = false;
    for (int n = 1; n <= int(levels_.size()); ++n) {
        GameObject* o = world().get(levels_[size_t(n - 1)]);
        if (!o) continue;
        const bool locked = map_->isLocked(n);
        if (GameObject* face = world().get(o->findChild("Face")))
            if (auto* sprite = face->getComponent<SpriteRenderer>()) sprite->setSprite(locked ? LockedFace : OpenFace);
        showChild(*o, "Lock", locked);
        showChild(*o, "Text", !locked);
        showChild(*o, "Star", map_->stars(n) > 0);
    }
}

void LevelsMap::placeMarker() {
    GameObject* marker = world().get(Marker);
    if (!marker) return;
    const Vec2 at = careerRoadPoint(map_->markerPosition(), layout);
    // Only x and y follow the road; the marker keeps the depth the scene gave it.
    const Vec3 local = marker->localPosition();
    marker->setLocalPosition({at.x, at.y, local.z});
}

bool LevelsMap::completeLevel(int level, int stars) {
    dirty_ = true;
    return map_->completeLevel(level, stars);
}

bool LevelsMap::goToLevel(int level) { return map_->goToLevel(level); }

int LevelsMap::subscribe(CareerMap::Handler levelSelected, CareerMap::Handler levelReached) {
    return map_->subscribe(std::move(levelSelected), std::move(levelReached));
}

// The check allows a listener to unsubscribe before awake() has made the model.
void LevelsMap::unsubscribe(int id) {
    if (map_) map_->unsubscribe(id);
}

// A tap only selects. The marker stays where it is until goToLevel() is called.
bool LevelsMap::touchEvents(const std::string& buttonTag) {
    const int level = levelOfButtonTag(buttonTag);
    if (level == 0) return false;
    switch (map_->selectLevel(level)) {
        case CareerMap::Pick::Selected: return true;
        case CareerMap::Pick::Locked: playWarningSound(world()); return false;
        case CareerMap::Pick::Outside: return false;
    }
    return false;
}

void LevelsMap::dumpState(nlohmann::json& dump) const {
    nlohmann::json& menu = dump["menu"];
    menu["marker"] = map_->markerLevel();
    menu["markerTarget"] = map_->travelTarget();
    nlohmann::json stars = nlohmann::json::object();
    // Only levels with stars are listed, so a number absent from the dump means none.
    for (int n = 1; n <= CareerMap::LevelCount; ++n)
        if (const int s = map_->stars(n); s > 0) stars[std::to_string(n)] = s;
    menu["stars"] = std::move(stars);
    menu["lastOpen"] = map_->lastOpenLevel();
}

}  // namespace shunter
