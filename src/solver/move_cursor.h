// Where a finder stands in the moves of one position: the finders' shared
// search order. Sources from dock 0 up, skipping empty and complete docks;
// for each, targets from dock 0 up, skipping the source itself and complete
// docks. Every pair the cursor stops at is one counted step of the search.
#pragma once

#include <cstdint>

#include "core/delivery.h"

namespace shunter {

struct MoveCursor {
    int8_t source = -1;
    int8_t target = 0;
    int8_t colour = -1;  // colour of the source's last wagon

    // Steps to the next pair worth trying in position d; false when the
    // position has no more. d must be the position the cursor was started on.
    bool advance(const Delivery& d) {
        for (;;) {
            if (source < 0 || ++target >= d.docks) {
                do {
                    ++source;
                } while (source < d.docks && checkForWinnOrEmptyProbe(d, source));
                if (source >= d.docks) return false;
                colour = static_cast<int8_t>(getLastTubeElem(d, source));
                target = 0;
            }
            if (target != source && !checkForWinnProbe(d, target)) return true;
        }
    }
};

}  // namespace shunter
