// Runs shunter-tool from a test as a designer runs it from a shell: the words
// as typed (already quoted for the shell), optionally in a folder of the
// test's own, and keeps what it printed on each stream and its exit status.
// A test program that uses it is given the tool's path as SHUNTER_TOOL_PATH.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace shunter::testing {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not run or end normally
    std::string out;
    std::string err;
};

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a line of the shell (for what a designer's shell adds around the tool:
// limits, redirections), keeping its streams and status as runTool does.
inline ToolRun runShellLine(const std::string& line, const std::filesystem::path& folder = {}) {
    const TempFolder scratch;  // standard error goes to a file of its own
    const std::string errFile = scratch.file("stderr.txt");
    std::string command = folder.empty() ? std::string() : "cd '" + folder.string() + "' && ";
    command += "(" + line + ") 2>'" + errFile + "'";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = fileText(errFile);
    return run;
}

inline ToolRun runTool(const std::string& words, const std::filesystem::path& folder = {}) {
    return runShellLine(std::string("'") + SHUNTER_TOOL_PATH + "' " + words, folder);
}

}  // namespace shunter::testing
