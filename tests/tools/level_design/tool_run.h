// Runs shunter-tool as a designer does and keeps what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace shunter::testing {

struct ToolRun {
    // Stays -1 when the shell could not be started or did not exit normally, so a test that
    // expects 0 fails in both cases.
    int status = -1;
    std::string out;
    std::string err;
};

inline ToolRun runTool(const std::string& arguments) {
    // The process id keeps test programs that run side by side from sharing the file.
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("shunter_level_tool_" + std::to_string(::getpid()) + ".err");
    // The arguments reach the shell as they are, so a caller quotes what needs it.
    const std::string command = std::string(SHUNTER_TOOL_PATH) + " " + arguments + " 2>" + errFile.string();
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    // Waits for the command to end, which makes the error file complete before it is read below.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errFile);
    return run;
}

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace shunter::testing
