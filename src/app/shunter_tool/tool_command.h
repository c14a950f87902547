// One command of shunter-tool, the designers' command line.
//
// Every command prints exactly one JSON document on standard output. Bad input
// is reported by throwing ToolError: main prints its message as one line on
// standard error and exits with status 2, having printed nothing on standard output.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shunter::tool {

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words after the command name: "--name value" options and "--flag" switches.
// A name the command does not know (a misspelling) and a name given twice are
// refused, so a designer never runs with an option silently ignored.
class ToolArgs {
public:
    ToolArgs(const std::vector<std::string>& words, const std::vector<std::string>& flagNames,
             const std::vector<std::string>& optionNames);

    bool has(const std::string& name) const;
    // The option's text; ToolError when it is missing.
    const std::string& text(const std::string& name) const;
    std::string text(const std::string& name, const std::string& fallback) const;
    // The option as a whole number within [min, max]; ToolError otherwise.
    long long number(const std::string& name, long long min, long long max) const;
    long long number(const std::string& name, long long min, long long max, long long fallback) const;
    bool flag(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> flags_;
};

// What a command prints, and the status the program then exits with.
struct ToolResult {
    nlohmann::json json;
    int exitStatus = 0;
    ToolResult(nlohmann::json document, int status = 0) : json(std::move(document)), exitStatus(status) {}
};

using ToolCommand = ToolResult (*)(const ToolArgs& args);

struct ToolCommandInfo {
    const char* name;
    const char* usage;
    std::vector<std::string> flags;  // options that take no value
    ToolCommand run;
};

ToolResult runHash(const ToolArgs& args);         // cmd_hash.cpp
ToolResult runStamp(const ToolArgs& args);        // cmd_stamp.cpp
ToolResult runSolve(const ToolArgs& args);        // cmd_solve.cpp
ToolResult runStampTable(const ToolArgs& args);   // cmd_stamp_table.cpp
ToolResult runCount(const ToolArgs& args);        // cmd_count.cpp
ToolResult runGenerate(const ToolArgs& args);     // cmd_generate.cpp
ToolResult runLevel(const ToolArgs& args);        // cmd_level.cpp
ToolResult runCatalogue(const ToolArgs& args);    // cmd_catalogue.cpp
ToolResult runDesignLevels(const ToolArgs& args); // cmd_design_levels.cpp
ToolResult runDaily(const ToolArgs& args);        // cmd_daily.cpp

// The table of commands, in the order the usage text lists them.
const std::vector<ToolCommandInfo>& toolCommands();

// A word from the command line as a message quotes it: clipped, so that a
// huge argument gives a line, not a page.
std::string quoted(const std::string& word);

// The names of the options a usage text shows ("--out FILE" gives "out"),
// switches included: the usage is the one list of what a command takes.
std::vector<std::string> optionsInUsage(const std::string& usage);

// Writes `text` to `path` whole or not at all: into a file beside it, synced,
// then renamed over it, so a full disk or a kill leaves the old file (or none)
// and never a truncated one. ToolError naming the path when anything fails.
void writeFileWhole(const std::string& path, const std::string& text);

}  // namespace shunter::tool
