// Where a finder stands in the moves of one position: the finders' shared
// search order. Sources from dock 0 up, skipping empty and complete docks;
// for each, targets from dock 0 up, skipping the source itself and complete
// docks. Every pair passed that way is one counted step of the search.
//
// A search to the work limit passes millions of pairs, most of them refused by
// the move rule, so the cursor works on bit masks of a DockSummary: it jumps to
// the next pair the rule allows and counts the refused pairs it passed in one go.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "core/delivery.h"
#include "core/stamp.h"

static_assert(shunter::Delivery::MaxDocks <= 32, "dock masks are 32 bits");

namespace shunter {

namespace dock_cells {

constexpr uint64_t EveryByte(uint8_t value) { return 0x0101010101010101ull * value; }
// The bytes of a dock's word that are its slots.
constexpr uint64_t inDock(int slots) { return slots >= 8 ? ~0ull : (1ull << (8 * slots)) - 1; }
// The top bit of every byte of mask's bytes that hold a cell >= 0.
constexpr uint64_t wagonBits(uint64_t cells, uint64_t mask) { return ~cells & EveryByte(0x80) & mask; }
// The cell whose top bit is the highest set bit of bits (bits not zero).
constexpr int8_t cellAtBit(uint64_t cells, uint64_t bits) {
    return static_cast<int8_t>(cells >> (63 - std::countl_zero(bits) - 7));
}
// The slot of that cell.
constexpr int slotAtBit(uint64_t bits) { return (63 - std::countl_zero(bits)) / 8; }

}  // namespace dock_cells

// getDockState of a dock from its cells as dockCells gives them, for any cell
// values, without a pass over the slots.
inline DockState dockStateOfCells(uint64_t cells, int slots) {
    using namespace dock_cells;
    if (slots <= 0) return DockState{-1, false, false, true};
    const uint64_t mask = inDock(slots);
    const uint64_t wagons = wagonBits(cells, mask);
    // Cells other than -1: the bytes of ~cells that are not zero.
    const uint64_t inverted = ~cells;
    const uint64_t taken = (((inverted & EveryByte(0x7F)) + EveryByte(0x7F)) | inverted) & EveryByte(0x80) & mask;
    DockState state;
    state.lastColour = wagons ? cellAtBit(cells, wagons) : -1;
    const int highestTaken = taken ? cellAtBit(cells, taken) : -1;
    const int8_t first = static_cast<int8_t>(cells);
    const int8_t lastSlot = static_cast<int8_t>(cells >> (8 * (slots - 1)));
    state.hasRoom = lastSlot < 0 && (highestTaken == -1 || highestTaken == state.lastColour);
    state.complete = first != -1 && ((cells ^ EveryByte(static_cast<uint8_t>(first))) & mask) == 0;
    state.emptyOrComplete = first == -1 || state.complete;
    return state;
}

// shiftLastWagon on two docks' cells: the source's last wagon goes into the slot
// above the target's; nothing changes when the source has no wagon or the
// target no slot above its last wagon.
inline void shiftLastWagon(uint64_t& source, uint64_t& target, int slots) {
    using namespace dock_cells;
    const uint64_t mask = inDock(slots);
    const uint64_t sourceWagons = wagonBits(source, mask), targetWagons = wagonBits(target, mask);
    if (!sourceWagons) return;
    const int from = slotAtBit(sourceWagons);
    const int to = targetWagons ? slotAtBit(targetWagons) + 1 : 0;
    if (to >= slots) return;
    const uint64_t wagon = static_cast<uint8_t>(source >> (8 * from));
    source |= 0xFFull << (8 * from);
    target = (target & ~(0xFFull << (8 * to))) | wagon << (8 * to);
}

// What the move rule needs to know of each dock, kept beside a position and
// refreshed from getDockState for the two docks a move changes.
class DockSummary {
public:
    static constexpr int8_t TakesAnyColour = -1;
    static constexpr int8_t TakesNothing = -2;

    struct Dock {
        int8_t lastColour = -1;          // -1 for an empty dock
        int8_t takes = TakesAnyColour;  // a colour, TakesAnyColour or TakesNothing
        bool complete = false;
        bool settled = true;  // empty or complete
    };

    void refreshAll(const Delivery& d) {
        docks_ = d.docks;
        unsettledMask_ = completeMask_ = 0;
        colourMask_.fill(0);
        for (int index = 0; index < docks_; ++index) {
            dock_[index] = Dock{};
            refresh(d, index);
        }
    }

    void refresh(const Delivery& d, int index) { refresh(index, getDockState(d, index)); }
    // The same from the dock's new cells as dockCells gives them.
    void refresh(int index, uint64_t cells, int slots) { refresh(index, dockStateOfCells(cells, slots)); }
    void refresh(int index, const DockState& state) {
        Dock next;
        next.lastColour = static_cast<int8_t>(state.lastColour);
        next.takes = !state.hasRoom ? TakesNothing : state.lastColour < 0 ? TakesAnyColour : next.lastColour;
        next.complete = state.complete;
        next.settled = state.emptyOrComplete;
        set(index, next);
    }

    // Puts a dock back as an earlier dock() call returned it.
    void set(int index, const Dock& next) {
        const uint32_t bit = 1u << index;
        const Dock& old = dock_[index];
        // Without a branch on what the dock was or becomes: every move changes
        // two docks in ways no predictor learns. A dock is in the mask of what
        // it takes even when that is nothing, which no wagon's colour reads.
        unsettledMask_ = (unsettledMask_ & ~bit) | (next.settled ? 0u : bit);
        completeMask_ = (completeMask_ & ~bit) | (next.complete ? bit : 0u);
        colourMask_[static_cast<uint8_t>(old.takes)] &= ~bit;
        colourMask_[static_cast<uint8_t>(next.takes)] |= bit;
        dock_[index] = next;
    }

    const Dock& dock(int index) const { return dock_[index]; }
    // checkForWinnConditions of the position.
    bool won() const { return unsettledMask_ == 0; }
    // isPossibleToPlace of the position.
    bool allows(int target, int colour) const {
        return ((anyColourMask() | colourMask_[static_cast<uint8_t>(colour)]) >> target) & 1u;
    }

    // Docks that are neither empty nor complete: the sources worth trying.
    uint32_t sources() const { return unsettledMask_; }
    // The sources with a target the move rule allows.
    uint32_t sourcesWithTargets() const {
        uint32_t found = 0;
        for (uint32_t rest = unsettledMask_; rest; rest &= rest - 1) {
            const int source = std::countr_zero(rest);
            found |= (allowedTargets(source, dock_[source].lastColour) != 0 ? 1u : 0u) << source;
        }
        return found;
    }
    // Docks that are not complete: every source's targets but itself.
    uint32_t openDocks() const { return allDocks() & ~completeMask_; }
    // Docks a wagon from source is tried on, and those among them it may join.
    uint32_t targets(int source) const { return allDocks() & ~completeMask_ & ~(1u << source); }
    uint32_t allowedTargets(int source, int colour) const {
        return targets(source) & (anyColourMask() | colourMask_[static_cast<uint8_t>(colour)]);
    }

private:
    uint32_t allDocks() const { return docks_ >= 32 ? ~0u : (1u << docks_) - 1; }

    int docks_ = 0;
    // The empty docks with room: those that take any colour.
    uint32_t anyColourMask() const { return colourMask_[static_cast<uint8_t>(TakesAnyColour)]; }

    uint32_t unsettledMask_ = 0, completeMask_ = 0;
    // By the colour's byte: a cell outside -1..MaxColour (a grid nobody
    // validated) reads a mask of its own instead of memory past the table.
    std::array<uint32_t, 256> colourMask_{};
    std::array<Dock, Delivery::MaxDocks> dock_{};
};

// Bits set in a mask of docks, without relying on a popcount instruction.
static_assert(shunter::Delivery::MaxDocks <= 16, "dock masks are counted a byte at a time, two bytes");
inline int countDocks(uint32_t mask) {
    static constexpr auto ByteCounts = [] {
        std::array<uint8_t, 256> counts{};
        for (int value = 0; value < 256; ++value) counts[value] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(value)));
        return counts;
    }();
    return ByteCounts[mask & 0xff] + ByteCounts[(mask >> 8) & 0xff];
}

struct MoveCursor {
    int8_t source = -1;
    int8_t target = -1;
    int8_t colour = -1;  // colour of the source's last wagon
    bool started = false;
    // The sources the move rule lets go somewhere, found once per position:
    // asking source by source mispredicts at every source that has none.
    uint32_t withTargets = 0;

    // Steps to the next pair the move rule allows in the position the yard
    // summarises, adding to counted every refused pair passed on the way;
    // false when the position has no more. The summary must be of the
    // position the cursor was started on.
    bool advance(const DockSummary& yard, int& counted) {
        if (!started) {
            started = true;
            withTargets = yard.sourcesWithTargets();
        } else if (source >= 0) {
            const uint32_t later = ~0u << (target + 1);
            const uint32_t tried = yard.targets(source) & later;
            const uint32_t allowed = yard.allowedTargets(source, colour) & later;
            if (allowed) {
                target = static_cast<int8_t>(std::countr_zero(allowed));
                counted += countDocks(tried & ((1u << target) - 1));
                return true;
            }
            counted += countDocks(tried);
        }
        // A source without a target passes every dock that is not complete but
        // itself, the same number for all of them.
        const uint32_t after = ~0u << (source + 1);
        const uint32_t next = withTargets & after;
        const uint32_t before = next ? (1u << std::countr_zero(next)) - 1 : ~0u;
        counted += countDocks(yard.sources() & after & before) * (countDocks(yard.openDocks()) - 1);
        if (!next) {
            // Past every dock: a further call passes nothing.
            source = static_cast<int8_t>(Delivery::MaxDocks - 1);
            target = static_cast<int8_t>(Delivery::MaxDocks);
            return false;
        }
        source = static_cast<int8_t>(std::countr_zero(next));
        colour = yard.dock(source).lastColour;
        target = static_cast<int8_t>(std::countr_zero(yard.allowedTargets(source, colour)));
        counted += countDocks(yard.targets(source) & ((1u << target) - 1));
        return true;
    }
};

}  // namespace shunter
