// design-levels: deals, measures and orders the catalogue and writes its three
// level lists (world0.txt, world1.txt, editor.txt) into a folder.
#include <filesystem>
#include <system_error>
#include <thread>

#include "tool_command.h"
#include "tools/level_design/level_designer.h"

namespace shunter::tool {

ToolResult runDesignLevels(const ToolArgs& args) {
    design::DesignOptions options;
    // Up to 2^53 a double holds every whole number exactly, so the seed repeated in the report can
    // be read back unchanged even by JSON readers that keep numbers as doubles.
    options.seed = static_cast<uint64_t>(args.number("seed", 0, 1LL << 53, 20261222));
    const long long hardware = std::max(1u, std::thread::hardware_concurrency());
    options.threads = static_cast<int>(args.number("threads", 1, 256, hardware));
    options.dealsPerLevel = static_cast<int>(args.number("deals", 1, 50, options.dealsPerLevel));
    options.onlyFirstLevels = static_cast<int>(args.number("first-levels", 0, 1000, 0));
    const std::string folder = args.text("out", "data/levels");
    std::error_code ec;
    // This overload reports by error code and does not throw; the tests run ahead of the design
    // work, so a wrong folder is refused early.
    const auto status = std::filesystem::status(folder, ec);
    // Tested ahead of ec, because a missing folder may set ec as well and would then get the
    // general message.
    if (status.type() == std::filesystem::file_type::not_found) {
        const std::string shown = quoted(folder);
        // Drops the quotes that quoted adds but keeps its clipping: 'data/x' is 8 characters, and
        // substr(1, 6) gives data/x.
        throw ToolError("no folder " + shown.substr(1, shown.size() - 2));
    }
    if (ec) throw ToolError("cannot use the folder " + quoted(folder) + ": " + ec.message());
    if (status.type() != std::filesystem::file_type::directory) throw ToolError("not a folder: " + quoted(folder));

    const design::DesignedCatalogue catalogue = design::designCatalogue(options);
    nlohmann::json files = nlohmann::json::array();
    for (const design::DesignedFile& designed : design::designedFiles(catalogue)) {
        const std::string path = folder + "/" + designed.name;
        writeFileWhole(path, designed.text);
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
    // An error in the catalogue does not hide the result: files and levels are still listed,
    // beside the error text, and the status is 1.
    return ToolResult(report, catalogue.error.empty() ? 0 : 1);
}

}  // namespace shunter::tool
