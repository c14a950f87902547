// design-levels: deals, measures and orders the catalogue and writes its three
// level lists (world0.txt, world1.txt, editor.txt) into a folder.
#include <fstream>
#include <thread>

#include "tool_command.h"
#include "tools/level_design/level_designer.h"

namespace shunter::tool {

ToolResult runDesignLevels(const ToolArgs& args) {
    design::DesignOptions options;
    options.seed = static_cast<uint64_t>(args.number("seed", 0, 1LL << 53, 20261222));
    const long long hardware = std::max(1u, std::thread::hardware_concurrency());
    options.threads = static_cast<int>(args.number("threads", 1, 256, hardware));
    options.dealsPerLevel = static_cast<int>(args.number("deals", 1, 50, options.dealsPerLevel));
    options.onlyFirstLevels = static_cast<int>(args.number("first-levels", 0, 1000, 0));
    const std::string folder = args.text("out", "data/levels");

    const design::DesignedCatalogue catalogue = design::designCatalogue(options);
    const struct {
        const char* file;
        const LevelList* list;
        const char* title;
    } outputs[] = {
        {"world0.txt", &catalogue.world0, "World 0, \"Evolution\": levels 1-145, played through the sub-world lists."},
        {"world1.txt", &catalogue.world1, "World 1, \"Career\": levels 1-91 with their time and move limits."},
        {"editor.txt", &catalogue.editor, "The level editor's sorted layouts, entries 1-46."},
    };
    nlohmann::json files = nlohmann::json::array();
    for (const auto& output : outputs) {
        const std::string path = folder + "/" + output.file;
        std::ofstream file(path, std::ios::binary);
        file << design::designedListText(*output.list, output.title);
        if (!file.good()) throw ToolError("cannot write " + path);
        files.push_back(path);
    }
    nlohmann::json levels = nlohmann::json::array();
    for (const design::DesignedLevel& level : catalogue.levels)
        levels.push_back({{"world", level.world},
                          {"level", level.number},
                          {"best", level.measure.best},
                          {"exact", level.measure.exact},
                          {"difficulty", level.measure.difficulty},
                          {"finderSteps", level.measure.finderSteps}});
    nlohmann::json report = {{"seed", options.seed}, {"files", files}, {"levels", levels}};
    if (!catalogue.error.empty()) report["error"] = catalogue.error;
    return ToolResult(report, catalogue.error.empty() ? 0 : 1);
}

}  // namespace shunter::tool
