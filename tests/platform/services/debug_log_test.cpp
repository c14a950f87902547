/*
 * Runs StderrFileLog against a real file in a temporary folder, with several threads writing at
 * once, and then against a path that cannot be opened. The file is read back to check that no line
 * is lost or mixed with another.
 */
#include "platform/services/debug_log.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace shunter {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StderrFileLog, WritesWholeLinesToItsFileFromManyThreads) {
    TempFolder folder;
    const std::string path = folder.file("shunter.log");
    {
        StderrFileLog log(path, false);
        ASSERT_TRUE(log.hasFile());
        // Written before any worker starts, so it is sure to be the first line.
        log.write("LevelConfig FAILURE!!!!!!!!!!!!!");
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&log, t] {
                for (int i = 0; i < 50; ++i) log.write("worker " + std::to_string(t));
            });
        for (auto& w : workers) w.join();
        // Each line is on disk as soon as it is written.
        EXPECT_EQ(readText(path).substr(0, 33), "LevelConfig FAILURE!!!!!!!!!!!!!\n");
    }
    std::istringstream lines(readText(path));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        if (count > 1) {
            EXPECT_EQ(line.rfind("worker ", 0), 0u) << line;
        }
    }
    // The first line and 4 workers with 50 lines each: 1 + 200.
    EXPECT_EQ(count, 201);
}

TEST(StderrFileLog, AnUnwritableFileLeavesStandardErrorOnly) {
    StderrFileLog log("/nonexistent-folder/x/shunter.log", false);
    EXPECT_FALSE(log.hasFile());
    log.write("still fine");
}

}  // namespace
}  // namespace shunter
