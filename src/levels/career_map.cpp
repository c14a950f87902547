/*
 * Keeps the progress on a map of levels and moves a marker along it. Stars are read from store_ on
 * each query, so locks follow directly from the stored counts. goToLevel() only prepares a journey
 * from wherever the marker is; update() moves it and raises the reached event on arrival, whereas
 * selectLevel() raises the selected event at once and leaves the marker alone.
 */
#include "levels/career_map.h"

#include <algorithm>
#include <cmath>

#include "levels/levels_db.h"
#include "levels/settings_keys.h"

namespace shunter {

namespace {

bool onMap(int level) { return level >= 1 && level <= CareerMap::LevelCount; }

// Sets off and arrives gently.
float smoothStep(float t) {
    // The last frame can take t past 1, where the cubic would turn back.
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

int CareerMap::stars(int level) const {
    if (!onMap(level)) return 0;
    return std::max(store_.getInt(keys::careerLevelKey(level), keys::CareerLevelFallbackForLevelMap), 0);
}

bool CareerMap::isLocked(int level) const {
    if (!onMap(level)) return true;
    return level >= 2 && stars(level - 1) <= 0;
}

bool CareerMap::isBoss(int level) const { return isBossLevel(level); }

int CareerMap::lastOpenLevel() const {
    // Stops at the first level without stars: with stars on 1 and 3 only, it returns 2.
    int level = 1;
    while (level < LevelCount && !isLocked(level + 1)) ++level;
    return level;
}

bool CareerMap::completeLevel(int level, int starCount) {
    if (isLocked(level) || starCount <= 0) return stars(level) > 0;
    // Keeps the best result: a replay with 1 star leaves a stored 3.
    if (starCount > stars(level)) store_.setInt(keys::careerLevelKey(level), starCount);
    return true;
}

void CareerMap::placeMarker(int level) {
    level = std::clamp(level, 1, LevelCount);
    marker_ = float(level);
    markerLevel_ = level;
    target_ = 0;
}

int CareerMap::startingMarkerLevel() const {
    const int selected = keys::read(store_, keys::SelectedLevel1);
    return onMap(selected) && !isLocked(selected) ? selected : lastOpenLevel();
}

CareerMap::Pick CareerMap::selectLevel(int level) {
    if (!onMap(level)) return Pick::Outside;
    if (isLocked(level)) return Pick::Locked;
    raise(false, level);
    return Pick::Selected;
}

bool CareerMap::goToLevel(int level) {
    if (isLocked(level)) return false;
    target_ = level;
    travelFrom_ = marker_;
    travelElapsed_ = 0;
    const float distance = std::fabs(float(level) - marker_);
    // The 0.01 floor prevents a division by zero speed; a journey of no distance takes time 0,
    // which update() treats as complete.
    travelTime_ = distance == 0 ? 0 : std::max(minimumTravelTime, distance / std::max(markerSpeed, 0.01f));
    return true;
}

void CareerMap::update(float dt) {
    if (!travelling()) return;
    travelElapsed_ += std::max(dt, 0.f);
    const float t = travelTime_ > 0 ? travelElapsed_ / travelTime_ : 1.f;
    marker_ = travelFrom_ + (float(target_) - travelFrom_) * smoothStep(t);
    // The level it stands at is the last one it passed on the way.
    const float passed = target_ >= travelFrom_ ? std::floor(marker_ + 1e-4f) : std::ceil(marker_ - 1e-4f);
    // At marker 3.7 the level is 3 on the way from 2 to 5, but 4 on the way from 5 to 2.
    markerLevel_ = std::clamp(int(passed), 1, LevelCount);
    if (t < 1) return;
    // The state is settled before the event, so a journey that a handler starts is not
    // overwritten.
    const int reached = target_;
    marker_ = float(reached);
    markerLevel_ = reached;
    target_ = 0;
    raise(true, reached);
}

int CareerMap::subscribe(Handler levelSelected, Handler levelReached) {
    subscribers_.push_back({nextId_, std::move(levelSelected), std::move(levelReached)});
    return nextId_++;
}

void CareerMap::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void CareerMap::raise(bool reached, int level) {
    // A handler may subscribe or unsubscribe while it runs: those who joined
    // hear the next event, those who left hear nothing more.
    const std::vector<Subscriber> now = subscribers_;
    for (const Subscriber& s : now) {
        const bool still = std::any_of(subscribers_.begin(), subscribers_.end(),
                                       [&](const Subscriber& t) { return t.id == s.id; });
        // Refers to the copy, so a handler that unsubscribes itself is not destroyed while it
        // runs.
        const Handler& h = reached ? s.reached : s.selected;
        if (still && h) h(level);
    }
}

}  // namespace shunter
