// Replacing a file of the data folder whole, or not at all.
#include "platform/services/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace shunter {
namespace {

std::string contents(const std::string& path) { return TempFolder::read(path); }

TEST(ReplaceFileWhole, WritesThenReplacesAndLeavesNoPartBehind) {
    TempFolder folder;
    const std::string path = folder.file("level.txt");
    // An empty string means success; on failure the returned text says what went wrong.
    EXPECT_EQ(replaceFileWhole(path, "first\n"), "");
    EXPECT_EQ(contents(path), "first\n");
    // Empty text is valid content: the file stays and is cut to nothing, rather than being refused
    // or removed.
    EXPECT_EQ(replaceFileWhole(path, ""), "");
    EXPECT_EQ(contents(path), "");
    EXPECT_EQ(replaceFileWhole(path, "second\n"), "");
    EXPECT_EQ(contents(path), "second\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(ReplaceFileWhole, AFailureSaysWhatAndKeepsTheOldFile) {
    TempFolder folder;
    // Missing parent folders are not created, so the failure comes when the .part file is opened,
    // and the message names that path rather than the final one.
    const std::string missing = folder.file("no/such/folder/level.txt");
    const std::string why = replaceFileWhole(missing, "text");
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    EXPECT_NE(why.find(missing + ".part"), std::string::npos) << why;

    // A folder where the file should be: the rename is refused, the part removed.
    const std::string blocked = folder.file("blocked");
    std::filesystem::create_directory(blocked);
    // The file inside makes the folder non-empty, and lets the last check show that the refused
    // rename left its contents alone.
    std::ofstream(blocked + "/inside") << "kept";
    const std::string refused = replaceFileWhole(blocked, "text");
    EXPECT_NE(refused.find("cannot replace"), std::string::npos) << refused;
    EXPECT_FALSE(std::filesystem::exists(blocked + ".part"));
    EXPECT_EQ(contents(blocked + "/inside"), "kept");
}

}  // namespace
}  // namespace shunter
