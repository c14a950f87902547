// The rule pages, scene "InfoHelp": six pages in a column, each a miniature
// yard whose demonstration loops while the page is in view, with its caption
// in the page's band, the page indicator at the right and "Back" at the top
// left. Reached from the main menu's "Help" and from the play scene's help
// button; see tutorial/pages/tutorial_swipe_manager.h for where it leads.
#pragma once

namespace shunter {

class World;

inline constexpr const char* InfoHelpSceneName = "InfoHelp";

// The caption keys of the six pages, first page first.
inline constexpr const char* InfoHelpCaptionKeys[] = {"LABEL_HelpSameColour", "LABEL_HelpEmptyTrack",
                                                      "LABEL_HelpTrackFull",  "LABEL_HelpWrongColour",
                                                      "LABEL_HelpLastWagon",  "LABEL_HelpGoal"};

void registerInfoHelpScene(World& world);

}  // namespace shunter
