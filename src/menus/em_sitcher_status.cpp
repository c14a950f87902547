/*
 * Picks the picture from the old `STATUS`, then flips it.
 */
#include "menus/em_sitcher_status.h"

#include "menus/picture_switch.h"

namespace shunter {

void EMSitcherStatus::doSWITCH() {
    showPicture(object(), STATUS ? OFF : ON);
    STATUS = !STATUS;
}

}  // namespace shunter
