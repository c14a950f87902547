/*
 * Turns a designer's taps into changes of a starting grid: zones give a slot, a dock number gives
 * a row, and the pick and drop are applied in place to the caller's grid.
 */
#include "tools/level_edit/level_edit.h"

#include <algorithm>
#include <utility>

namespace shunter {

namespace {

// Dock number -> grid row: the inverse of the yard's fixed dock order
// 3, 4, 9, 10, 2, 5, 11, 8, 1, 12, 6, 7.
constexpr std::array<int, 12> RowOfDock = {8, 4, 0, 1, 5, 10, 11, 7, 2, 3, 6, 9};

bool inGrid(const Delivery& d, int row, int slot) { return row >= 0 && row < d.docks && slot >= 0 && slot < d.slots; }

}  // namespace

// The table counts from 0 and docks from 1, so dock 9 reads entry 8 and gets row 2.
int realDockPositionInDelivery(int Dock) { return Dock >= 1 && Dock <= 12 ? RowOfDock[size_t(Dock - 1)] : 0; }

int getTrackElements(const Delivery& delivery, int dockB) {
    if (dockB < 0 || dockB >= delivery.docks) return 0;
    for (int slot = 0; slot < delivery.slots; ++slot)
        if (delivery.at(dockB, slot) == Delivery::Empty) return slot;
    return 0;
}

void MODIFYINITIALDELIVERY(Delivery& delivery, int dockA, int modifierA, int dockB, int modifierB) {
    if (!inGrid(delivery, dockA, modifierA) || !inGrid(delivery, dockB, modifierB)) return;
    const int8_t a = delivery.at(dockA, modifierA);
    const int8_t b = delivery.at(dockB, modifierB);
    if (b >= 0) {
        std::swap(delivery.at(dockA, modifierA), delivery.at(dockB, modifierB));
        return;
    }
    // The drop cell is empty here, so the row has an empty slot and t is the first one, not the 0
    // that a full row gives.
    const int t = getTrackElements(delivery, dockB);
    const int target = t >= 0 && t <= 4 ? t : modifierB;
    delivery.at(dockB, target) = a;
    delivery.at(dockA, modifierA) = b;
    // One pass closes the one gap the pick can leave.
    for (int slot = 0; slot + 1 < delivery.slots; ++slot)
        if (delivery.at(dockA, slot) == Delivery::Empty) {
            // Moving slot 0 of {1,2,3,empty} to slot 3 first gives {empty,2,3,1}; each shift then
            // carries the gap one slot up, ending at {2,3,1,empty}.
            delivery.at(dockA, slot) = delivery.at(dockA, slot + 1);
            delivery.at(dockA, slot + 1) = Delivery::Empty;
        }
}

int slotOfTap(std::span<const bool> inZone) {
    // Counting down lets the highest zone win where zones overlap, and the smaller size keeps both
    // arrays in range.
    for (size_t zone = std::min(inZone.size(), SlotOfZone.size()); zone-- > 0;)
        if (inZone[zone]) return SlotOfZone[zone];
    return -1;
}

}  // namespace shunter
