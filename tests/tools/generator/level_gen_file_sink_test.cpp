/*
 * Follows the text a level file sink builds up and what reaches the disk from it. The sink keeps
 * the whole text in memory, starts it with create and puts a line break before each later record.
 * One test uses real files; the others hand the sink a replacement function that records or
 * refuses what it is given, to show that a failed write loses no record.
 */
#include "tools/generator/level_gen_file_sink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace shunter {
namespace {

TEST(LevelGenFileSink, AppendsEachRecordToAFileStartedAfresh) {
    TempFolder folder;
    const std::string path = folder.file("LevelDB1 2 3 4.csv");
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // create has to clear it away.
    std::ofstream(path) << "an older run's levels\n";
    LevelGenFileSink sink(path);
    sink.create("Header");
    sink.UpdateTextFile("first");
    sink.UpdateTextFile("second");
    EXPECT_EQ(TempFolder::read(path), "Header\nfirst\nsecond");
    EXPECT_EQ(sink.text(), "Header\nfirst\nsecond");
    EXPECT_EQ(sink.error(), "");

    // The folder "gone" is never made, so the file can be neither created nor appended to; error()
    // tells of the latest of the two failures.
    LevelGenFileSink nowhere(folder.file("gone/levels.csv"));
    nowhere.create("Header");
    EXPECT_EQ(nowhere.error(), "cannot write the file '" + folder.file("gone/levels.csv") + "'");
    nowhere.UpdateTextFile("first");
    EXPECT_EQ(nowhere.error(), "cannot append to the file '" + folder.file("gone/levels.csv") + "'");
}

// A file replaced whole by a stand-in that can be made to fail.
struct ReplacedFile {
    std::vector<std::string> written;  // the text of every replacement that went through
    std::string failWith;              // non-empty: the next replacements fail so
    // The function holds a pointer to this object, which must therefore outlive the sink and stay
    // where it is. It answers with the reason for a failure, or with an empty text when the
    // replacement went through.
    LevelGenReplaceFile replace() {
        return [this](const std::string& path, std::string_view text) {
            EXPECT_EQ(path, "levels.csv");
            if (!failWith.empty()) return failWith;
            written.emplace_back(text);
            return std::string();
        };
    }
};

TEST(LevelGenFileSink, ReplacesTheFileWholeAndSaysWhyAWriteFailedUntilOneGoesThrough) {
    ReplacedFile file;
    LevelGenFileSink sink("levels.csv", file.replace());
    sink.create("Header");
    sink.UpdateTextFile("first");
    EXPECT_EQ(file.written, (std::vector<std::string>{"Header", "Header\nfirst"}));

    file.failWith = "cannot write levels.csv.part: No space left on device";
    sink.UpdateTextFile("second");
    EXPECT_EQ(sink.error(), file.failWith);
    // The record that could not be written stays in the text, which is what lets the next write
    // carry it out.
    EXPECT_EQ(sink.text(), "Header\nfirst\nsecond");

    // Once the disk has room again, the next record brings the whole text out.
    file.failWith.clear();
    sink.UpdateTextFile("third");
    EXPECT_EQ(sink.error(), "");
    EXPECT_EQ(file.written.back(), "Header\nfirst\nsecond\nthird");
}

TEST(LevelGenFileSink, WithoutAPathTheTextStaysInMemory) {
    ReplacedFile file;
    LevelGenFileSink sink("", file.replace());
    sink.create("Header");
    sink.UpdateTextFile("first");
    EXPECT_EQ(sink.text(), "Header\nfirst");
    EXPECT_EQ(sink.error(), "");
    // Without a path the replacement function is not called at all, so nothing can fail.
    EXPECT_TRUE(file.written.empty());
}

}  // namespace
}  // namespace shunter
