// The turn of a refusal sign ("Track full!", "Not Allowed!"): it sits on a
// child of the sign templates, and the play scene calls it with the refused
// dock's direction so that the sign leans towards the yard's centre line.
#pragma once

#include "platform/engine/component.h"

namespace shunter {

class TrackFullPrefabScript : public Component {
public:
    // Turns the object about the screen axis: by -35 degrees for a dock of
    // direction 0 (left column, open end to the right), +35 for any other.
    void SetPrefabDirection(int newDirection);
};

}  // namespace shunter
