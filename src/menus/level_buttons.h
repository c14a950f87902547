// The level buttons of the world-0 lists, made from a laid-out cell: a copy of
// the "opened" template tagged with the catalogue number and showing the
// cell's number in its text label (with a copy of the completion mark as its
// child when the level is completed), or a copy of the "closed" template
// tagged "closed". The copy is parented to the grid's holder at the cell's
// place, at z = -2, and named "Level" and the catalogue number.
#pragma once

#include "menus/level_grid.h"
#include "platform/engine/object_handle.h"

namespace shunter {

class World;

struct LevelButtonTemplates {
    ObjectHandle opened, closed, completed;
};

ObjectHandle makeLevelButton(World& world, const LevelCell& cell, const LevelButtonTemplates& templates,
                             ObjectHandle holder);

// The catalogue number a level button's tag names, 0 when it names none.
int levelOfButtonTag(const std::string& buttonTag);

// Stores the chosen world-0 level and leaves for the play scene, or for the
// editor's scene in designer mode ("edit" = 1; "InGameTutorialCalled" is
// cleared only on the way to the play scene). Returns the scene asked for.
std::string startWorld0Level(World& world, int level);

}  // namespace shunter
