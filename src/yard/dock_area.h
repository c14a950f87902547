// One track of the yard: the `dockarea` component of a dock object. It keeps
// the dock's row of wagon objects (slot 0, deepest in the track, first), its
// capacity, the raised look of a selected wagon and a small status machine,
// and answers the move rule for wagon objects. The play scene and the level
// editor own twelve of these and drive them through the operations below.
//
// The dock object carries a BoxCollider whose width is the track length the
// wagons are placed along, and one child with a `locomotive` that hauls a
// sorted dock away. Main thread only.
//
// Status:
//   0 ready; 1 not in play for this level; 2 a wagon is arriving along a
//   path (the dock may receive more, it may not give one); 3 being cleared by
//   its locomotive.
#pragma once

#include <vector>

#include "core/delivery.h"
#include "platform/engine/bounds.h"
#include "platform/engine/component.h"
#include "platform/math_types.h"

namespace shunter {

class dockarea : public Component {
public:
    enum Status { Ready = 0, NotInPlay = 1, WagonArriving = 2, BeingCleared = 3 };
    // Why canAddVagon refused, as cantAddVagonReason tells it.
    enum Refusal { TrackFull = 1, NotAllowed = 2, OutOfPlay = 3 };

    // The wagons, slot 0 first; the last one is the dock's last wagon. Change
    // it only through the operations below.
    std::vector<ObjectHandle> vagons;
    // 0: wagons line up from the dock's left end, the open end is on the
    // right; 2: mirrored. The yard uses these two.
    int direction = 0;
    int status = Ready;
    int MAX_VAGONS_IN_DOCK = 4;  // capacity: the level grid's column count
    int DocNumber = 0;           // 1 to 12
    // A dock that becomes complete during play is cleared at once.
    bool clearDockOnFull = false;
    ObjectHandle DockSizeSemafor;        // template of the size indicator
    ObjectHandle DockSizeSemaforPrefab;  // the dock's own copy of it
    bool selected = false;               // the last wagon is shown raised

    // Clears the selection and the status, destroys every wagon.
    void resetDockZone();
    void setMaxVagonsInDock(int MaxSize);
    ObjectHandle getLastVagonRef() const;  // none for an empty dock
    // Takes the last wagon off the dock and returns it; the object stays in
    // the scene (the caller moves it on). None for an empty dock.
    ObjectHandle removeVagon();
    // Appends the wagon, makes it a child of the dock and puts it in its slot:
    // at once without a path, or along `Path` (a path object the dock's
    // wagon walker takes over), setting status 2 until it arrives.
    void addVagon(ObjectHandle Vagon, ObjectHandle Path = {});
    bool canRemoveVagon() const;
    // In play and not being cleared, and then the core's move rule
    // (placementOnDock): room, and empty or ending in the arriving wagon's colour.
    bool canAddVagon(ObjectHandle VagonToAdd) const;
    // Why canAddVagon refused (ask only then): TrackFull, NotAllowed or OutOfPlay.
    int cantAddVagonReason(ObjectHandle VagonToAdd) const;
    // Raises the last wagon as the chosen source of a move: 0.5 towards the
    // open end and scale 1.5. Only unSelectVagon puts it back.
    void selectVagonBeforeMove();
    void unSelectVagon();
    // The editor's selection: scale only.
    void selectVagonBeforeEdit(int WAGON);
    void unSelectVagonEdit();
    // Destroys the wagon children of the dock, empties the list, status 0.
    void wipeDockZone();
    // Full to capacity with wagons of one colour.
    bool checkForWinnConditions() const;
    // Status 3 and the locomotive drives in to take the wagons away.
    void clearDocksBecauseOfWin();
    // A new two-point path object for the locomotive: in from out of view to
    // the dock's outer end (argument 0), or out again (argument 1).
    ObjectHandle getPathForLocomotive(int direction) const;
    // The dock is being cleared or its locomotive is still driving, in or out.
    bool trainOnItsWay() const;
    // Where its wagons can stand, the raised one included: the collider's box
    // without the buffer slot, `wagonWidth` long, at the closed end (where
    // only a locomotive comes).
    Bounds wagonArea(float wagonWidth) const;
    void updateDockSizeSemafore();
    void updateDockSizeSemaforePosition();

    // Where the dock's next wagon would stand (the placement rule).
    Vec3 nextSlotPosition(ObjectHandle arrivingWagon) const;
    // A soft glow over the slot a wagon of that (unscaled) width would take
    // here, or none: the play scene's tip of where a selected wagon may go.
    // Shown again it only follows the slot.
    void showLandingGlow(bool on, float wagonWidth);
    bool landingGlowShown() const { return !landingGlow_.isNone(); }

    void awake() override;
    void update() override;

private:
    void addVagonToArray(ObjectHandle v);
    void removeVagonFromArray();
    float halfTrackLength() const;
    Vec3 slotPositionFor(float width) const;
    ObjectHandle locomotiveObject() const;
    int colorOf(ObjectHandle wagon) const;
    // The core's move rule for that wagon on this dock, whatever the status.
    DockPlacement placementOf(ObjectHandle wagon) const;

    ObjectHandle landingGlow_;
};

}  // namespace shunter
