#include "play/play_soak_check.h"

#include <map>
#include <memory>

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

}  // namespace

std::function<std::string(World&)> makePlaySoakCheck() {
    auto attempt = std::make_shared<Attempt>();
    return [attempt](World& world) -> std::string {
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
            for (ObjectHandle w : dock->vagons)
                if (const vagon* v = world.component<vagon>(w)) ++colours[v->color];
        }
        if (play->UndoPath.empty() || !(attempt->play == handle) || attempt->level != play->SelectedLevel) {
            *attempt = {handle, play->SelectedLevel, capacity, colours};
            return {};
        }
        for (const auto& [colour, count] : colours) {
            auto it = attempt->start.find(colour);
            const int before = it == attempt->start.end() ? 0 : it->second;
            const int gone = before - count;
            if (gone < 0 || (attempt->capacity > 0 && gone % attempt->capacity != 0))
                return "level " + std::to_string(play->SelectedLevel) + ": colour " + std::to_string(colour) + " has " +
                       std::to_string(count) + " wagons after " + std::to_string(play->UndoPath.size()) +
                       " moves, from " + std::to_string(before) + " at the start";
        }
        return {};
    };
}

}  // namespace shunter
