// The level editor's changes to a level's starting grid: where a dock's
// wagons sit in the grid, which slot a tap's x names, and the pick-and-drop
// that swaps two wagons or moves one to the end of another dock's row. Pure
// functions on deliveries; the editor scene (play/editor) calls them with
// the catalogue's own grid of the level.
#pragma once

#include <array>
#include <span>

#include "core/delivery.h"

namespace shunter {

// The row of a level grid that dock number `Dock` (1 to 12) takes when the
// yard is built without shuffling its docks; 0 for any other number.
int realDockPositionInDelivery(int Dock);

// The first column of row `dockB` holding an empty slot, 0 when there is
// none (or the row is not in the grid).
int getTrackElements(const Delivery& delivery, int dockB);

// Applies a designer's pick (row dockA, slot modifierA) and drop (row dockB,
// slot modifierB) to the grid: a wagon dropped on a wagon swaps the two
// cells; dropped on an empty slot it goes to the first empty slot of row
// dockB and the gap it leaves in row dockA is closed by one pass from slot 0
// upwards. Cells outside the grid change nothing.
void MODIFYINITIALDELIVERY(Delivery& delivery, int dockA, int modifierA, int dockB, int modifierB);

// The ten slot zones "PH1" ... "PH10" across the yard, left to right: the
// left column's slots 0 to 4 from its closed end inwards, then the right
// column's 4 down to 0.
inline constexpr int SlotZoneCount = 10;
inline constexpr std::array<int, SlotZoneCount> SlotOfZone = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};

// The slot of the highest-numbered zone (1-based, by position in `inZone`)
// that holds the tap, -1 when none does.
int slotOfTap(std::span<const bool> inZone);

}  // namespace shunter
