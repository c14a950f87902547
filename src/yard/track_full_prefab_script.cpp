/*
 * Leans the object it sits on by a fixed angle, whose sign depends on whether the direction is 0.
 */
#include "yard/track_full_prefab_script.h"

#include "platform/engine/game_object.h"

namespace shunter {

namespace {
constexpr float SignLeanDegrees = 35;
}

void TrackFullPrefabScript::SetPrefabDirection(int newDirection) {
    object().rotate({0, 0, newDirection == 0 ? -SignLeanDegrees : SignLeanDegrees});
}

}  // namespace shunter
