// A wagon of the yard: its colour (as in a delivery cell) and the sprite that
// shows it. Every wagon object is a copy of the play scene's wagon template,
// which carries this component with a sprite renderer, a TargetWalker and the
// tag "vagon". Docks read `color` for the move rule; the play scene sets it
// when it builds a level.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/sprite_registry.h"

namespace shunter {

class vagon : public Component {
public:
    int color = -1;   // colour number, as in a delivery cell
    int type = -1;    // look type; 0 once a colour is set
    // Wagon sprites by colour number, one array per look type (set in the scene).
    std::vector<SpriteId> VagonType1Colors, VagonType2Colors, VagonType3Colors, VagonType4Colors;
    std::vector<SpriteId> SelectedSpritesArray;  // the array in use

    // Sets the colour and shows its sprite from the first look type; Type does
    // not change the look, every wagon wears the first set. A colour with no
    // sprite keeps the sprite the wagon had.
    void resetTypeAndColor(int Type, int Color);
};

}  // namespace shunter
