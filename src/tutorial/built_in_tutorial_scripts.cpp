/*
 * Parses the embedded tutorial text once and serves scripts and the parse error from that one
 * result. All three public functions go through builtIn(), so whichever is called first does the
 * parsing.
 */
#include "tutorial/built_in_tutorial_scripts.h"

#include <string_view>

namespace shunter::embedded {
// A const at namespace scope is local to its file by default; extern makes this name refer to the
// shared definition.
extern const std::string_view tutorial_in_game_scripts;
}  // namespace shunter::embedded

namespace shunter::tutorial {

namespace {

struct BuiltInScripts {
    TutorialScriptList scripts;
    std::string error;

    BuiltInScripts() {
        TutorialScriptsParse parse =
            parseTutorialScripts(embedded::tutorial_in_game_scripts, "data/tutorial/in_game_scripts.txt");
        scripts = parse.scripts ? std::move(*parse.scripts) : TutorialScriptList(1);
        error = std::move(parse.error);
    }
};

const BuiltInScripts& builtIn() {
    // C++ initialises a local static once, even when several threads arrive together.
    static const BuiltInScripts scripts;
    return scripts;
}

}  // namespace

const TutorialScriptList& builtInTutorialScripts() { return builtIn().scripts; }

const TutorialScript* tutorialScriptForLevel(int level) {
    const TutorialScriptList& scripts = builtInTutorialScripts();
    // With five entries, levels 1 to 4 have a script; the empty place at index 0 is never handed
    // out.
    if (level < 1 || level >= static_cast<int>(scripts.size())) return nullptr;
    return &scripts[static_cast<std::size_t>(level)];
}

const std::string& builtInTutorialScriptsError() { return builtIn().error; }

}  // namespace shunter::tutorial
