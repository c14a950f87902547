#include "play/play_soak_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/delivery.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "yard/dock_area.h"
#include "yard/vagon.h"

namespace shunter {

namespace {

struct Attempt {
    ObjectHandle play;
    int level = -1;
    int capacity = 0;
    std::map<int, int> start;  // wagons of each colour when no move had been made
};

// The undo path replayed so far, so that a frame replays only the moves made
// since the last: a long random game has paths of hundreds of moves.
struct Replay {
    ObjectHandle play;
    Delivery start;
    std::array<ObjectHandle, GamePlay::DockCount> docks{};  // the dock order the rows follow
    std::vector<std::array<int, 2>> path;                   // the moves made on `position`
    Delivery position;
};

// The row of the dock numbered so (as the undo path names docks) in the
// attempt's dock order; -1 for none.
int rowOfDock(const GamePlay& play, int number) {
    const ObjectHandle dock = play.getDockAreaByNo(number);
    if (dock.isNone()) return -1;
    const auto it = std::find(play.docks.begin(), play.docks.end(), dock);
    return it == play.docks.end() ? -1 : int(it - play.docks.begin());
}

int colourOf(const World& world, ObjectHandle wagon) {
    const vagon* v = world.component<vagon>(wagon);
    return v ? v->color : Delivery::Empty;
}

std::string rowText(const std::vector<int>& colours) {
    std::string text;
    for (int c : colours) text += (text.empty() ? "" : " ") + std::to_string(c);
    return text.empty() ? "nothing" : text;
}

std::string levelText(const GamePlay& play) { return "level " + std::to_string(play.SelectedLevel); }

// The attempt's start with the undo path's moves made on it, against the yard.
std::string undoReplayFinding(const World& world, const GamePlay& play, ObjectHandle handle, Replay& cache) {
    const bool samePrefix = cache.path.size() <= play.UndoPath.size() &&
                            std::equal(cache.path.begin(), cache.path.end(), play.UndoPath.begin());
    if (!(cache.play == handle) || !(cache.start == play.LevelToPlay) || cache.docks != play.docks || !samePrefix) {
        cache = {handle, play.LevelToPlay, play.docks, {}, play.LevelToPlay};
    }
    Delivery& replay = cache.position;
    for (size_t k = cache.path.size(); k < play.UndoPath.size(); ++k) {
        const auto [from, to] = play.UndoPath[k];
        // A wagon taken up and set down on its own dock changes nothing.
        if (from != to) {
            const int a = rowOfDock(play, from), b = rowOfDock(play, to);
            const bool inPlay = a >= 0 && b >= 0 && a < replay.docks && b < replay.docks;
            if (!inPlay || !isPossibleToPlace(replay, b, getLastTubeElem(replay, a)) || !shiftLastWagon(replay, a, b))
                return levelText(play) + ": move " + std::to_string(k + 1) + " of the undo path, dock " +
                       std::to_string(from) + " to dock " + std::to_string(to) +
                       ", cannot be made on the position the moves before it reach";
        }
        cache.path.push_back(play.UndoPath[k]);
    }
    std::vector<int> shown, expected;
    for (int row = 0; row < GamePlay::DockCount; ++row) {
        const dockarea* dock = world.component<dockarea>(play.docks[size_t(row)]);
        shown.clear();
        expected.clear();
        if (dock)
            for (ObjectHandle w : dock->vagons) shown.push_back(colourOf(world, w));
        if (row < replay.docks)
            for (int slot = 0; slot < replay.slots && replay.at(row, slot) != Delivery::Empty; ++slot)
                expected.push_back(replay.at(row, slot));
        if (shown == expected) continue;
        // Sorted docks leave with their trains once the level is won.
        if (shown.empty() && row < replay.docks && checkForWinnProbe(replay, row)) continue;
        return levelText(play) + ": dock " + std::to_string(dock ? dock->DocNumber : 0) + " shows " + rowText(shown) +
               ", but the start with the undo path's " + std::to_string(play.UndoPath.size()) + " moves gives " +
               rowText(expected);
    }
    return {};
}

}  // namespace

std::function<std::string(World&)> makePlaySoakCheck() {
    auto attempt = std::make_shared<Attempt>();
    auto replay = std::make_shared<Replay>();
    return [attempt, replay](World& world) -> std::string {
        const ObjectHandle handle = world.find("GamePlay");
        const GamePlay* play = world.component<GamePlay>(handle);
        if (!play) return {};
        std::map<int, int> colours;
        int capacity = 0;
        for (ObjectHandle d : play->docks) {
            const dockarea* dock = world.component<dockarea>(d);
            if (!dock || dock->status == dockarea::NotInPlay) continue;
            capacity = dock->MAX_VAGONS_IN_DOCK;
            if (int(dock->vagons.size()) > dock->MAX_VAGONS_IN_DOCK)
                return "dock " + std::to_string(dock->DocNumber) + " holds " + std::to_string(dock->vagons.size()) +
                       " wagons, over its capacity of " + std::to_string(dock->MAX_VAGONS_IN_DOCK);
            for (ObjectHandle w : dock->vagons) ++colours[colourOf(world, w)];
        }
        if (play->UndoPath.empty() || !(attempt->play == handle) || attempt->level != play->SelectedLevel) {
            *attempt = {handle, play->SelectedLevel, capacity, colours};
            return undoReplayFinding(world, *play, handle, *replay);
        }
        for (const auto& [colour, count] : colours) {
            auto it = attempt->start.find(colour);
            const int before = it == attempt->start.end() ? 0 : it->second;
            const int gone = before - count;
            if (gone < 0 || (attempt->capacity > 0 && gone % attempt->capacity != 0))
                return levelText(*play) + ": colour " + std::to_string(colour) + " has " + std::to_string(count) +
                       " wagons after " + std::to_string(play->UndoPath.size()) + " moves, from " +
                       std::to_string(before) + " at the start";
        }
        return undoReplayFinding(world, *play, handle, *replay);
    };
}

}  // namespace shunter
