/*
 * Turns nested rows of numbers into fixed-size deliveries and back, and answers whole-position
 * questions about them. A grid from outside goes through validateRows for a readable refusal, then
 * through fromRows, which cuts or blanks instead of refusing. Moves are made on a copy by
 * shiftLastWagon, so the caller's position stays as it was.
 */
#include "core/delivery.h"

#include <algorithm>

namespace shunter {

// The counts are taken as given, so the caller keeps them within MaxDocks and MaxSlots; fromRows
// clamps before it calls this.
Delivery::Delivery(int dockCount, int slotCount) : docks(dockCount), slots(slotCount) { cells.fill(Empty); }

Delivery Delivery::fromRows(const std::vector<std::vector<int>>& rows) {
    const size_t docks = std::min(rows.size(), static_cast<size_t>(MaxDocks));
    // The first row sets the width for every dock: rows of 4, 6 and 3 cells give 4 slots, the
    // second row losing two cells and the third keeping one Empty from the constructor.
    const size_t slots = rows.empty() ? 0 : std::min(rows[0].size(), static_cast<size_t>(MaxSlots));
    Delivery d(static_cast<int>(docks), static_cast<int>(slots));
    for (size_t dock = 0; dock < docks; ++dock)
        for (size_t slot = 0; slot < slots && slot < rows[dock].size(); ++slot) {
            const int cell = rows[dock][slot];
            d.at(static_cast<int>(dock), static_cast<int>(slot)) =
                static_cast<int8_t>(cell < -1 || cell > MaxColour ? Empty : cell);
        }
    return d;
}

std::vector<std::vector<int>> Delivery::rows() const {
    // With no docks the result has no rows, so the slot count is lost on the way back through
    // fromRows.
    std::vector<std::vector<int>> result(docks, std::vector<int>(slots));
    for (int dock = 0; dock < docks; ++dock)
        for (int slot = 0; slot < slots; ++slot) result[dock][slot] = at(dock, slot);
    return result;
}

bool operator==(const Delivery& a, const Delivery& b) {
    // Equal shapes come first; cells outside docks x slots are not compared.
    if (a.docks != b.docks || a.slots != b.slots) return false;
    for (int dock = 0; dock < a.docks; ++dock)
        for (int slot = 0; slot < a.slots; ++slot)
            if (a.at(dock, slot) != b.at(dock, slot)) return false;
    return true;
}

std::string validateRows(const std::vector<std::vector<int>>& rows) {
    if (rows.size() > static_cast<size_t>(Delivery::MaxDocks))
        return "more than " + std::to_string(Delivery::MaxDocks) + " docks";
    // No rows is a valid grid, and returning here keeps rows[0] from being read on an empty
    // vector.
    if (rows.empty()) return {};
    const size_t slots = rows[0].size();
    if (slots == 0) return "a dock needs at least one slot";
    if (slots > static_cast<size_t>(Delivery::MaxSlots))
        return "more than " + std::to_string(Delivery::MaxSlots) + " slots per dock";
    for (size_t dock = 0; dock < rows.size(); ++dock) {
        const auto& row = rows[dock];
        // The width must match before the cell loop, which indexes the row up to dock 0's width.
        if (row.size() != slots)
            return "dock " + std::to_string(dock) + " has " + std::to_string(row.size()) + " slots, dock 0 has " +
                   std::to_string(slots);
        bool sawEmpty = false;
        for (size_t slot = 0; slot < slots; ++slot) {
            int cell = row[slot];
            if (cell < -1 || cell > Delivery::MaxColour)
                return "dock " + std::to_string(dock) + " slot " + std::to_string(slot) + " holds " +
                       std::to_string(cell) + ", outside -1.." + std::to_string(Delivery::MaxColour);
            if (cell == -1) {
                sawEmpty = true;
            } else if (sawEmpty) {
                // For 2,-1,3 the empty slot 1 sets sawEmpty and the wagon in slot 2 is the one
                // named.
                return "dock " + std::to_string(dock) + " has a gap below slot " + std::to_string(slot);
            }
        }
    }
    return {};
}

int getProbetaSize(const Delivery& d) { return d.slots - 1; }

int getLastAfterLastTubeElem(const Delivery& d, int probeNo) {
    int slot = getLastTubeElemNo(d, probeNo);
    // Covers both an empty dock (-1) and a single wagon in slot 0, neither of which has a slot
    // below to read.
    return slot <= 0 ? -1 : d.at(probeNo, slot - 1);
}

std::optional<Delivery> moveAtoB(const Delivery& d, int aProbe, int bProbe) {
    Delivery moved = d;
    // Colours are not compared here, so a caller that wants the move rule asks isPossibleToPlace
    // first.
    if (!shiftLastWagon(moved, aProbe, bProbe)) return std::nullopt;
    return moved;
}

bool checkForWinnConditions(const Delivery& d) {
    for (int dock = 0; dock < d.docks; ++dock) {
        // An empty dock needs no case of its own: first is -1 and every other slot matches it.
        int first = d.at(dock, 0);
        for (int slot = 1; slot < d.slots; ++slot)
            if (d.at(dock, slot) != first) return false;
    }
    return true;
}

}  // namespace shunter
