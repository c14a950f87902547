/*
 * Turns taps into a pick-then-swap selection and eases each wagon to the place its slot and lift
 * flag give it. Input handling never moves a wagon itself: it changes `slot` and `lifted`, and
 * DemoWagon::update reads the new target on its next run. `selected_` holds the handle of the
 * lifted wagon, so the flag and the handle must change together.
 */
#include "scenes/demo/demo_yard.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/game_sounds.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace shunter {

void DemoWagon::update() {
    GameObject& o = object();
    Vec3 at = o.position();
    Vec2 goal = target();
    // Ease out: close a fixed share of the gap each second, whatever the frame rate.
    float keep = std::exp(-settleRate * world().deltaTime());
    // `keep` is the share of the gap left: at rate 9, a 0.1 s frame keeps exp(-0.9), about 0.41,
    // so 2.1 units shrink to about 0.85.
    Vec2 next = goal + (at.xy() - goal) * keep;
    // The decay alone only approaches the goal, so the last sliver is snapped.
    if (Vec2::distance(next, goal) < 0.002f) next = goal;
    o.setPosition({next.x, next.y, at.z});
}

std::vector<DemoWagon*> DemoYard::wagonsLeftToRight() const {
    std::vector<DemoWagon*> wagons;
    for (ObjectHandle h : world().findAllWithTag("wagon"))
        if (auto* w = world().component<DemoWagon>(h)) wagons.push_back(w);
    // Sorting by slot, not by x, gives the new order at once, while swapped wagons are still
    // rolling.
    std::sort(wagons.begin(), wagons.end(), [](DemoWagon* a, DemoWagon* b) { return a->slot < b->slot; });
    return wagons;
}

DemoWagon* DemoYard::selectedWagon() const { return world().component<DemoWagon>(selected_); }

void DemoYard::awake() {
    if (auto* click = getComponent<AudioSource>()) click->clip = world().findClip(ClickClipName);
}

void DemoYard::update() {
    const InputState& in = world().input();
    // Touches beginning in the same frame are handled in turn, so the first can lift a wagon and
    // the second swap it.
    for (const TouchPoint& t : in.touches)
        if (t.phase == TouchPhase::Began) tapAt(world().camera().screenToWorld(t.position).xy());
    if (in.mouseDownThisFrame) tapAt(world().camera().screenToWorld(in.mousePosition).xy());
    if (in.backPressed)
        if (DemoWagon* lifted = selectedWagon()) {
            lifted->lifted = false;
            selected_ = {};
        }
}

void DemoYard::tapAt(Vec2 worldPoint) {
    RaycastHit hit = world().raycast(worldPoint);
    DemoWagon* tapped = world().component<DemoWagon>(hit.object);
    // A tap that finds no wagon keeps the current selection and is not counted.
    if (!tapped) return;
    ++taps_;
    if (auto* click = getComponent<AudioSource>()) click->play();
    DemoWagon* lifted = selectedWagon();
    if (!lifted) {
        tapped->lifted = true;
        selected_ = hit.object;
    } else if (lifted == tapped) {
        tapped->lifted = false;
        selected_ = {};
    } else {
        // Only the slots change hands; the tapped wagon was never lifted, so one flag is left to
        // clear.
        std::swap(lifted->slot, tapped->slot);
        lifted->lifted = false;
        selected_ = {};
    }
}

void DemoYard::dumpState(nlohmann::json& dump) const {
    nlohmann::json order = nlohmann::json::array();
    for (DemoWagon* w : wagonsLeftToRight()) order.push_back(w->object().name);
    GameObject* lifted = world().get(selected_);
    dump["demo"] = {{"selected", lifted ? lifted->name : std::string()}, {"order", order}, {"taps", taps_}};
}

}  // namespace shunter
