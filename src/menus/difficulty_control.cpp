/*
 * Keeps a difficulty number and redraws its picture after each change.
 */
#include "menus/difficulty_control.h"

#include "menus/picture_switch.h"

namespace shunter {

void DifficultyControl::start() {
    Difficulty = 0;
    updateControl();
}

void DifficultyControl::updateControl() {
    switch (Difficulty) {
        case 0: showPicture(object(), Easy); break;
        case 1: showPicture(object(), Medium); break;
        case 2: showPicture(object(), Hard); break;
        default: break;
    }
}

void DifficultyControl::clickControl() {
    // A value outside 0 to 2 also restarts at 0, so a click always lands on a difficulty with a
    // picture.
    Difficulty = Difficulty >= 2 || Difficulty < 0 ? 0 : Difficulty + 1;
    updateControl();
}

}  // namespace shunter
