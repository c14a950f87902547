// shunter-tool: the level designers' command line. See tool_command.h.
#include <iostream>

#include "tool_command.h"

namespace {

void printUsage(std::ostream& out) {
    out << "usage: shunter-tool COMMAND [OPTIONS]\n";
    for (const auto& command : shunter::tool::toolCommands()) out << "  shunter-tool " << command.usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace shunter::tool;
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "help") {
        printUsage(std::cout);
        return 0;
    }
    for (const auto& command : toolCommands()) {
        if (name != command.name) continue;
        try {
            ToolArgs args(std::vector<std::string>(argv + 2, argv + argc), command.flags);
            ToolResult result = command.run(args);
            std::cout << result.json.dump() << std::endl;
            return result.exitStatus;
        } catch (const ToolError& error) {
            std::cerr << "shunter-tool " << name << ": " << error.what() << "\n";
            return 2;
        } catch (const nlohmann::json::exception& error) {
            std::cerr << "shunter-tool " << name << ": " << error.what() << "\n";
            return 2;
        }
    }
    std::cerr << "shunter-tool: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return 2;
}
