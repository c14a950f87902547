// The yard of the play scene (and of the level editor): the twelve dock
// objects `Dock1` ... `Dock12` with their locomotives, and the templates the
// scene's controller copies from: wagons, rails, the blocked-dock marker, the
// size indicator and the two refusal signs. Called from a scene builder; the
// controller takes the handles into its fields and drives the docks.
//
// The look: the left column holds docks 1 to 6 from top to bottom, open ends
// to the right (direction 0); the right column docks 12 down to 7, open ends
// to the left (direction 2); the centre line x = 0 is the switching track the
// wagons cross, and locomotives wait out of view beyond the outer ends.
#pragma once

#include <array>

#include "platform/engine/object_handle.h"

namespace shunter {

class Camera;
class World;

namespace localization {
class LocalizationTables;
}

struct YardLayout {
    static constexpr int DockCount = 12;
    std::array<ObjectHandle, DockCount> docks;  // Dock1 ... Dock12: index = number - 1

    ObjectHandle VagonPrefab;            // a wagon: vagon, sprite, TargetWalker, tag "vagon"
    ObjectHandle RailsPrefab;            // the track; its parts tagged "DockZoneBlokingArea1" ... "12"
                                         // are the links of each dock to the centre line
    ObjectHandle DockAreaBlockedPrefab;  // the barrier over a dock the level does not use
    ObjectHandle DockSizeSemafor;        // the size indicator every dock copies
    ObjectHandle TrackFullPrefab;        // "Track full!" sign; removes itself
    ObjectHandle NotAllowedPrefab;       // "Not Allowed!" sign; removes itself
    ObjectHandle ground;                 // the yard's ground, behind everything
};

// Builds the yard's objects and templates in `world`, with the refusal signs'
// texts taken from `texts` in the language loaded now (English when a text is
// missing), and fits the main camera to the yard.
YardLayout buildYardLayout(World& world, const localization::LocalizationTables& texts);

// The camera size (half the visible height) that shows the whole yard, the
// locomotives at the docks included, at a viewport's aspect (width / height):
// 9 from 16:9 wider, more for narrower windows (12 at 4:3). The locomotives
// wait out of view at 16:9 and narrower.
float yardOrthoSize(float aspect);
// Keeps the camera centred on the yard with that size, whatever shape the
// window takes from now on (until the next scene).
void fitCameraToYard(Camera& camera);

}  // namespace shunter
