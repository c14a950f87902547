// The delivery: the puzzle state reduced to numbers, and the move rule on it.
//
// A delivery is a small value: `docks` rows (the finders call a row a "probe")
// of `slots` cells each. A cell is -1 for an empty slot or a wagon colour >= 0.
// Wagons stand in slots 0..k-1 without gaps; the highest occupied slot holds the
// dock's last wagon, the only one that can leave. Everything that reasons about
// positions without the yard's scene objects works on these values: the three
// solution finders, the background check, the level catalogue and the editor.
// Nothing here allocates; a move returns a new value and leaves its argument alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shunter {

struct Delivery {
    // Large enough for the yard's twelve docks and for the generator's widest
    // configurations (twelve colours plus free docks), with room to spare.
    static constexpr int MaxDocks = 16;
    static constexpr int MaxSlots = 8;
    // Colours are kept in one byte; the tools accept colours 0..MaxColour.
    static constexpr int MaxColour = 99;
    static constexpr int8_t Empty = -1;

    int docks = 0;
    int slots = 0;
    std::array<int8_t, MaxDocks * MaxSlots> cells{};

    Delivery() { cells.fill(Empty); }
    Delivery(int dockCount, int slotCount);

    int8_t at(int dock, int slot) const { return cells[dock * MaxSlots + slot]; }
    int8_t& at(int dock, int slot) { return cells[dock * MaxSlots + slot]; }

    // Rows as nested vectors (slot 0 first), for tools, tests and data files.
    // Check them with validateRows first: what it would refuse is cut to fit
    // here (docks and slots past the limits dropped, missing cells and values
    // outside -1..MaxColour read as empty slots), never read or written past.
    static Delivery fromRows(const std::vector<std::vector<int>>& rows);
    std::vector<std::vector<int>> rows() const;

    friend bool operator==(const Delivery& a, const Delivery& b);
};

// Why a grid from outside cannot be a delivery; empty when it can.
// Checks the shape limits, the cell values (-1..MaxColour) and that no dock has
// a gap below a wagon. Says nothing about colour counts or solvability.
std::string validateRows(const std::vector<std::vector<int>>& rows);

// Index of the last slot: capacity - 1.
int getProbetaSize(const Delivery& d);
// Slot index of the dock's last wagon, -1 when the dock is empty.
inline int getLastTubeElemNo(const Delivery& d, int probeNo) {
    for (int slot = d.slots - 1; slot >= 0; --slot)
        if (d.at(probeNo, slot) >= 0) return slot;
    return -1;
}
// Colour of the dock's last wagon, -1 when the dock is empty.
inline int getLastTubeElem(const Delivery& d, int probeNo) {
    int slot = getLastTubeElemNo(d, probeNo);
    return slot < 0 ? -1 : d.at(probeNo, slot);
}
// Colour just below the last wagon; -1 when the dock has fewer than two wagons.
int getLastAfterLastTubeElem(const Delivery& d, int probeNo);
// The move rule on one dock, the same for the yard's docks and for positions:
// a wagon of colour `colour` may join a dock that has room and is empty or
// ends in that colour (`lastColour`, the colour of its last wagon, is not
// looked at while it is empty). A wrong colour is the answer before a lack of
// room, so a refusal names the colour whenever the colour is wrong.
enum class DockPlacement { Allowed, WrongColour, NoRoom };
inline DockPlacement placementOnDock(bool empty, bool hasRoom, int lastColour, int colour) {
    if (!empty && lastColour != colour) return DockPlacement::WrongColour;
    if (!hasRoom) return DockPlacement::NoRoom;
    return DockPlacement::Allowed;
}
// Whether a wagon of colour colorNo may join dock bProbe by that rule: the
// dock has a free last slot and is empty or ends in the same colour. Any cell
// but -1 counts as a wagon here, as the colour the dock ends in.
inline bool isPossibleToPlace(const Delivery& d, int bProbe, int colorNo) {
    const bool hasRoom = d.slots > 0 && d.at(bProbe, d.slots - 1) < 0;
    int last = Delivery::Empty;
    for (int slot = d.slots - 1; slot >= 0 && last == Delivery::Empty; --slot) last = d.at(bProbe, slot);
    return placementOnDock(last == Delivery::Empty, hasRoom, last, colorNo) == DockPlacement::Allowed;
}
// Dock aProbe's last wagon moved onto dock bProbe. Nothing when aProbe is empty,
// bProbe is full or either is not a dock (caller errors: the finders never ask).
std::optional<Delivery> moveAtoB(const Delivery& d, int aProbe, int bProbe);
// The same move made in place on a position the caller owns: false, and nothing
// changed, when aProbe is empty, bProbe is full or they are the same dock. The
// move rule's colour test is the caller's: undoing a move sends a wagon back
// onto whatever it stood on.
inline bool shiftLastWagon(Delivery& d, int aProbe, int bProbe) {
    if (aProbe < 0 || aProbe >= d.docks || bProbe < 0 || bProbe >= d.docks) return false;
    int from = getLastTubeElemNo(d, aProbe);
    int to = getLastTubeElemNo(d, bProbe) + 1;
    if (from < 0 || to >= d.slots || aProbe == bProbe) return false;
    d.at(bProbe, to) = d.at(aProbe, from);
    d.at(aProbe, from) = Delivery::Empty;
    return true;
}
// The dock is full of one colour.
inline bool checkForWinnProbe(const Delivery& d, int probe) {
    if (d.slots == 0) return false;
    int first = d.at(probe, 0);
    if (first == -1) return false;
    for (int slot = 1; slot < d.slots; ++slot)
        if (d.at(probe, slot) != first) return false;
    return true;
}
// The dock is empty or full of one colour.
inline bool checkForWinnOrEmptyProbe(const Delivery& d, int probe) {
    return (d.slots == 0 || d.at(probe, 0) == -1) ? true : checkForWinnProbe(d, probe);
}
// What the finders keep of each dock, read in one pass over its cells: the
// answers of getLastTubeElem, of isPossibleToPlace for the colour of the
// dock's own last wagon (it has a free slot), of checkForWinnProbe and of
// checkForWinnOrEmptyProbe.
struct DockState {
    int lastColour;
    bool hasRoom;
    bool complete;
    bool emptyOrComplete;
};
inline DockState getDockState(const Delivery& d, int probe) {
    DockState state{-1, d.slots > 0, false, true};
    if (d.slots == 0) return state;
    const int first = d.at(probe, 0);
    bool allFirst = true;
    int highestTaken = -1;  // the highest cell that is not -1, as isPossibleToPlace finds it
    for (int slot = 0; slot < d.slots; ++slot) {
        const int cell = d.at(probe, slot);
        if (cell >= 0) state.lastColour = cell;
        if (cell != -1) highestTaken = cell;
        allFirst = allFirst && cell == first;
    }
    state.hasRoom = d.at(probe, d.slots - 1) < 0 && (highestTaken == -1 || highestTaken == state.lastColour);
    state.complete = first != -1 && allFirst;
    state.emptyOrComplete = first == -1 || state.complete;
    return state;
}
// Every dock is empty or full of one colour (a delivery with no docks is won).
bool checkForWinnConditions(const Delivery& d);

}  // namespace shunter
