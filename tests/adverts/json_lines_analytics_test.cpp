// The analytics file: one JSON line per event, appended, with the time handed in.
#include "adverts/json_lines_analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/debug_log.h"
#include "support/temp_folder.h"

namespace shunter {
namespace {

// Events are written through the analytics object and the file is then read back and parsed line
// by line, so both the line breaks and the JSON are tested. A line that is not valid JSON throws
// in the parser and fails the test.
std::vector<nlohmann::json> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(JsonLinesAnalytics, AppendsOneLinePerEventWithItsTimeAndParameters) {
    TempFolder folder;
    std::string path = folder.file(JsonLinesAnalytics::FileName);
    {
        // The inner scope closes this stream, so the earlier line is on disk before the analytics
        // append to it.
        std::ofstream earlier(path);
        earlier << R"({"name":"FromAnEarlierRun","time":1,"parameters":{}})"
                << "\n";
    }
    double now = 12.5;
    // The clock reads `now` by reference, so each event carries the value set just before it.
    JsonLinesAnalytics analytics(path, [&now] { return now; });
    analytics.customEvent("UndoRequested");
    now = 13.25;
    analytics.customEvent("AskedToShowVideo", {{"LevelNo", 7}, {"CurrentCoinsNo", -3}});
    now = 20;
    // The quotes and the newline must be escaped: a raw newline would split the record and break
    // the count of four lines below.
    analytics.customEvent("AdClick_Android_Caf\xC3\xA9 \"Yard\"\n", {{"big", 2147483647}});

    std::vector<nlohmann::json> lines = readLines(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "FromAnEarlierRun");
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"name":"UndoRequested","time":12.5,"parameters":{}})"));
    EXPECT_EQ(lines[2],
              nlohmann::json::parse(
                  R"({"name":"AskedToShowVideo","time":13.25,"parameters":{"LevelNo":7,"CurrentCoinsNo":-3}})"));
    EXPECT_EQ(lines[3]["name"], "AdClick_Android_Caf\xC3\xA9 \"Yard\"\n");
    EXPECT_EQ(lines[3]["parameters"]["big"], 2147483647);
    EXPECT_EQ(lines[3]["time"], 20);
}

TEST(JsonLinesAnalytics, ANameThatIsNotUtf8StillMakesOneLine) {
    // The bytes FF and FE never occur in UTF-8.
    std::string line = JsonLinesAnalytics::line("bad\xFF\xFEname", 0, {});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(line)["parameters"], nlohmann::json::object());
}

TEST(JsonLinesAnalytics, AFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    TempFolder folder;
    MemoryLog log;
    // The parent folder is never created, so every write fails, yet three events may leave only
    // one log line.
    std::string path = folder.file("missing-folder/analytics.jsonl");
    JsonLinesAnalytics analytics(
        path, [] { return 0.0; }, &log);
    for (int i = 0; i < 3; ++i) analytics.customEvent("NextLevel.Mode0", {{"LevelNo", i}});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace shunter
