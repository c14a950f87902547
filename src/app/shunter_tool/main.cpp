// shunter-tool: the level designers' command line. See tool_command.h.
#include <iostream>
#include <new>
#include <string>

#include "tool_command.h"

namespace {

// Takes the stream because the usage is an answer on standard output for --help, but an error on
// standard error when no command is given.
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
    // Every failure is one line on standard error and status 2, whatever threw.
    auto refuse = [](const std::string& name, std::string what) {
        for (char& c : what)
            if (c == '\n' || c == '\r') c = ' ';
        std::cerr << "shunter-tool " << name << ": " << what << "\n";
        return 2;
    };
    std::string name = argv[1];
    if (name == "--help" || name == "help") {
        printUsage(std::cout);
        return 0;
    }
    for (const auto& command : toolCommands()) {
        if (name != command.name) continue;
        try {
            // Built inside the try, so a bad option is refused like any failure in the command
            // itself.
            ToolArgs args(std::vector<std::string>(argv + 2, argv + argc), command.flags,
                          optionsInUsage(command.usage));
            ToolResult result = command.run(args);
            // dump finishes before anything is written, so text it throws on, such as invalid
            // UTF-8, leaves standard output empty.
            std::cout << result.json.dump() << std::endl;
            // std::endl has flushed the stream, so a failed write shows here and not after the
            // status is chosen.
            if (!std::cout) return refuse(name, "cannot write the answer on standard output");
            return result.exitStatus;
        } catch (const std::bad_alloc&) {
            // Caught ahead of std::exception, its base, because the what() text of bad_alloc is
            // wording the library picks.
            return refuse(name, "out of memory");
        } catch (const std::exception& error) {
            return refuse(name, error.what());
        } catch (...) {
            return refuse(name, "unexpected failure");
        }
    }
    if (name.size() > 80) name = name.substr(0, 80) + "...";
    std::cerr << "shunter-tool: unknown command '" << name << "' (shunter-tool --help lists the commands)\n";
    return 2;
}
