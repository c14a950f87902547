// `LevelsMap`: the career's level map on screen. It lays the 91 levels out
// along a winding road (career_map_layout.h) as copies of `LevelPrefab` under
// its own object, which scrolls up and down with the `FSScrollController` on
// the same object, and keeps each level's look up to date: open or locked,
// its stars, the crown of a boss level. Its marker (`Marker`) stands at a
// level and travels along the road to the one the map is told to go to,
// with the view following it. The open/locked rule and the stars are the
// CareerMap model's, in the settings store under "Mode1.{0:000}".
//
// A tap on an open level raises level-selected with its number (a locked one
// sounds the warning); the marker's arrival raises level-reached. The
// screen's controller subscribes to both and calls goToLevel(). Main thread
// only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/settings_store.h"
#include "levels/career_map.h"
#include "menus/career_map_layout.h"
#include "platform/engine/object_handle.h"
#include "ui/tap_router.h"

namespace shunter {

class LevelsMap : public TapRouter {
public:
    LevelsMap() = default;
    LevelsMap(const LevelsMap&) = delete;

    ObjectHandle LevelPrefab;  // a screen button with "Face", "Text", "Lock", "Star" and "Crown" children
    ObjectHandle RoadPrefab;   // one stretch of road, 1 unit long along x
    ObjectHandle Marker;       // the scene's marker object, moved along the road
    std::string OpenFace = "level_open", LockedFace = "level_closed";
    CareerMapLayout layout;

    void awake() override;
    void start() override;
    void update() override;

    // The map's operations and events (see CareerMap).
    bool completeLevel(int level, int stars = 1);
    bool goToLevel(int level);
    int subscribe(CareerMap::Handler levelSelected, CareerMap::Handler levelReached);
    void unsubscribe(int id);

    const CareerMap& model() const { return *map_; }

    void dumpState(nlohmann::json& dump) const override;

protected:
    bool touchEvents(const std::string& buttonTag) override;

private:
    void buildRoad();
    void refresh();
    void placeMarker();
    // The holder's y that brings a level's point to the middle of the view.
    float scrollFor(float markerPosition) const;

    MemorySettingsStore fallbackStore_;
    std::unique_ptr<CareerMap> map_;
    std::vector<ObjectHandle> levels_;  // index n - 1
    bool dirty_ = true;
};

}  // namespace shunter
