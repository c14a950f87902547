// The locomotive of a dock: a child object of every dock, carrying a sprite
// renderer, a TargetWalker and this component. It waits hidden at its start
// position; when its dock is complete it drives in (resetToBack), the dock
// hands it the wagons, it hauls them out of view (resetToForward), destroys
// them and goes back, hidden, to where it started.
//
// Its walker must advance while the locomotive is out of view
// (m_runningOnlyWhenVisible off): the trip out ends beyond the screen's edge.
// The train fades in on its way to the dock and out over the end of its way
// out, which the dock ends with the last wagon beyond the view's edge, so
// that the train leaves the picture rather than vanishing in it. A
// locomotive whose dock stops waiting for it (a new set-up while it drives
// in) goes back at once.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/sprite_registry.h"

namespace shunter {

class locomotive : public Component {
public:
    std::vector<SpriteId> LocomotiveColors;  // sprite by colour number, set in the scene
    float startXpozition = 0, startYposition = 0, startZposition = 0;  // world position at the scene's start
    bool isForward = false;  // hauling wagons away

    // Units per second: brisk enough that a won level's dialog, which waits
    // for the trains to leave, comes about two seconds after the last move.
    static constexpr float DriveInSpeed = 4.5f;  // to the dock
    static constexpr float HaulOutSpeed = 10;    // with the wagons, out of view

    // Shows the locomotive and drives it along `path` to the dock, in the
    // colour of the wagon in slot 0 of its parent dock. The walker takes over
    // the path object and destroys it on arrival.
    void resetToBack(ObjectHandle path);
    // Hauls the locomotive (and the wagons the dock made its children) along `path`.
    void resetToForward(ObjectHandle path);

    // Out of its hiding place: driving in, waiting at the dock or hauling out.
    bool busy() const;

    void start() override;
    void update() override;

private:
    void drive(ObjectHandle path, float speed);
    // How far along the current trip the locomotive is, 0 to 1.
    float tripProgress() const;
    void showTrain(float alpha);
    // Back, hidden, to where it waited when the scene started.
    void goHome();

    float tripStartX_ = 0, tripEndX_ = 0;
};

}  // namespace shunter
