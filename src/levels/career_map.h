// The career's level map as a model: which of the 91 levels are open, their
// stars, the boss levels, and the marker that travels along the path to the
// level the player picks. Drawing, scrolling and taps belong to the map's scene
// component, which owns one of these and subscribes to its two events.
//
// Stars live in the settings store under "Mode1.{0:000}" (careerLevelKey); a
// level n >= 2 is locked while level n - 1 has no stars (0 or absent), level 1
// never. Completing a locked level stores nothing. The marker's position runs
// along the path in level numbers (1.0 stands at level 1). Plain state over the
// store; main thread only.
#pragma once

#include <functional>
#include <vector>

#include "core/settings_store.h"

namespace shunter {

class CareerMap {
public:
    static constexpr int LevelCount = 91;

    // The store must outlive the map.
    explicit CareerMap(SettingsStore& store) : store_(store) {}

    // Stored stars of a level; 0 when absent, negative or out of 1-91.
    int stars(int level) const;
    bool isLocked(int level) const;
    bool isBoss(int level) const;
    // The highest level that is open.
    int lastOpenLevel() const;

    // The map's complete-level: stores the stars (keeping a larger count
    // stored before) unless the level is locked or outside the map. True when
    // the level now has stars.
    bool completeLevel(int level, int stars = 1);

    // --- the marker ---
    float markerSpeed = 6;          // levels per second along the path
    float minimumTravelTime = 0.4f;  // a hop to the next level still reads as a move

    // Puts the marker on a level at once (clamped to the map), no event.
    void placeMarker(int level);
    // Where the marker should stand when the map opens: the stored
    // "selectedLevel1" when that level is open, else the last open level.
    int startingMarkerLevel() const;
    float markerPosition() const { return marker_; }
    // The level the marker stands at, or last left while it travels.
    int markerLevel() const { return markerLevel_; }
    int travelTarget() const { return target_; }
    bool travelling() const { return target_ != 0; }

    enum class Pick { Selected, Locked, Outside };
    // The player picked a level on the map: raises level-selected for an open
    // level; a locked one or a number off the map raises nothing.
    Pick selectLevel(int level);
    // The map's go-to-level: the marker sets off towards an open level (from
    // where it is, even in the middle of another trip). False, and nothing
    // happens, for a locked level or one off the map.
    bool goToLevel(int level);
    // Moves the marker; raises level-reached on the frame it arrives.
    void update(float dt);

    // --- the two events ---
    using Handler = std::function<void(int level)>;
    // Returns an id for unsubscribe(); either handler may be empty.
    int subscribe(Handler levelSelected, Handler levelReached);
    void unsubscribe(int id);

private:
    struct Subscriber {
        int id;
        Handler selected, reached;
    };
    void raise(bool reached, int level);

    SettingsStore& store_;
    float marker_ = 1;
    int markerLevel_ = 1;
    int target_ = 0;
    float travelFrom_ = 1, travelTime_ = 0, travelElapsed_ = 0;
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
};

}  // namespace shunter
