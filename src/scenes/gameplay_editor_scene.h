// The level designers' scene "GamePlayEditor", opened from the level list in
// designer mode: the play scene's yard with `GamePlayEditMode` (on the object
// "GamePlay"), the edit switch, the difficulty control, the counters, the
// "SAVE" button and the slot zones "PH1" ... "PH10".
#pragma once

namespace shunter {

class World;

inline constexpr const char* GamePlayEditorSceneName = "GamePlayEditor";

void registerGamePlayEditorScene(World& world);

}  // namespace shunter
