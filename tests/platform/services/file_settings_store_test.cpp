#include "platform/services/file_settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace shunter {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileSettingsStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.file("shunter/settings.json");
    MemoryLog log;
};

TEST_F(FileSettingsStoreTest, FirstRunServesDefaultsAndWritesNothingUntilAChange) {
    FileSettingsStore store(path, &log);
    EXPECT_EQ(store.getInt("bani", 5), 5);
    EXPECT_EQ(store.getString("CommonMusic", "ON"), "ON");
    EXPECT_FALSE(store.hasKey("bani"));
    EXPECT_TRUE(store.flushIfChanged());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.lines().empty());
    // Asked to, it writes an empty store that reads back as one.
    ASSERT_TRUE(store.writeNow());
    FileSettingsStore again(path, &log);
    EXPECT_TRUE(again.values().ints().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileSettingsStoreTest, ValuesSurviveAReopenWithTheirKinds) {
    {
        FileSettingsStore store(path, &log);
        store.setInt("bani", 12);
        store.setInt("Mode1.007", -1);
        store.setInt("big", INT32_MIN);
        store.setString("CommonMusic", "OFF");
        store.setString("GAME_LANG", "RU");
        store.setString("text", "Привет, \"quoted\"\n\ttabbed");
        store.setInt("LVL5", 1);
        store.setString("LVL5", "1");  // a key holds one kind at a time
        ASSERT_TRUE(store.flushIfChanged());
        EXPECT_FALSE(store.changed());
    }
    FileSettingsStore again(path, &log);
    EXPECT_EQ(again.getInt("bani", 0), 12);
    EXPECT_EQ(again.getInt("Mode1.007", 0), -1);
    EXPECT_EQ(again.getInt("big", 0), INT32_MIN);
    EXPECT_EQ(again.getString("CommonMusic", ""), "OFF");
    EXPECT_EQ(again.getString("text", ""), "Привет, \"quoted\"\n\ttabbed");
    EXPECT_EQ(again.getString("LVL5", ""), "1");
    EXPECT_EQ(again.getInt("LVL5", 7), 7);
    EXPECT_EQ(again.getInt("CommonMusic", 3), 3);  // a string does not read as an integer
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileSettingsStoreTest, OnlyARealChangeMarksTheStoreForWriting) {
    FileSettingsStore store(path, &log);
    store.setInt("bani", 5);
    ASSERT_TRUE(store.flushIfChanged());
    auto written = std::filesystem::last_write_time(path);
    store.setInt("bani", 5);
    EXPECT_FALSE(store.changed());
    store.setString("bani", "5");
    EXPECT_TRUE(store.changed());
    ASSERT_TRUE(store.flushIfChanged());
    EXPECT_GE(std::filesystem::last_write_time(path), written);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

struct CorruptCase {
    const char* what;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.what; }

class CorruptFileTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideLoggedAndDefaultsServed) {
    std::filesystem::create_directories(folder.file("shunter"));
    writeText(path + ".corrupt-1", "an older casualty");
    writeText(path, GetParam().text);
    FileSettingsStore store(path, &log);
    EXPECT_EQ(store.getInt("bani", 5), 5);
    EXPECT_FALSE(store.hasKey("bani"));
    EXPECT_EQ(store.setAsidePath(), path + ".corrupt-2");
    EXPECT_EQ(readText(path + ".corrupt-2"), GetParam().text);
    EXPECT_EQ(readText(path + ".corrupt-1"), "an older casualty");
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(".corrupt-2"), std::string::npos);

    store.setInt("bani", 9);
    ASSERT_TRUE(store.flushIfChanged());
    EXPECT_EQ(FileSettingsStore(path).getInt("bani", 0), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CorruptFileTest,
    ::testing::Values(CorruptCase{"empty", ""}, CorruptCase{"torn", "{\"ints\": {\"bani\": 1"},
                      CorruptCase{"binary", std::string("\0\xff\xfe garbage", 11)},
                      CorruptCase{"array", "[1, 2, 3]"}, CorruptCase{"section not an object", "{\"ints\": 4}"},
                      CorruptCase{"unknown section not JSON", "{\"floats\": {}"},
                      CorruptCase{"fraction", "{\"ints\": {\"bani\": 1.5}}"},
                      CorruptCase{"too big", "{\"ints\": {\"bani\": 2147483648}}"},
                      CorruptCase{"too small", "{\"ints\": {\"bani\": -2147483649}}"},
                      CorruptCase{"string in ints", "{\"ints\": {\"bani\": \"5\"}}"},
                      CorruptCase{"number in strings", "{\"strings\": {\"CommonMusic\": 1}}"},
                      CorruptCase{"key of both kinds", "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(FileSettingsStoreTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    std::filesystem::create_directories(path);
    FileSettingsStore store(path, &log);
    EXPECT_EQ(store.setAsidePath(), path + ".corrupt-1");
    store.setString("GAME_LANG", "DE");
    EXPECT_TRUE(store.flushIfChanged());
}

TEST_F(FileSettingsStoreTest, AFailedWriteIsLoggedOnceAndTriedAgain) {
    // A file where the folder should be: nothing can be written under it.
    writeText(folder.file("shunter"), "in the way");
    FileSettingsStore store(path, &log);
    store.setInt("bani", 3);
    EXPECT_FALSE(store.flushIfChanged());
    EXPECT_FALSE(store.flushIfChanged());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(store.changed());
    std::filesystem::remove(folder.file("shunter"));
    EXPECT_TRUE(store.flushIfChanged());
    EXPECT_FALSE(store.changed());
    EXPECT_EQ(FileSettingsStore(path).getInt("bani", 0), 3);
}

// The value a writer stores as "text" alongside counter n: long enough that a
// write takes a while, and tied to n so a torn or mixed file would show.
std::string textFor(int n) { return std::string(std::size_t(2000 + n % 977), char('a' + n % 26)) + std::to_string(n); }

// Whether JSON can hold the bytes as they are (the strict writer throws otherwise).
bool isJsonText(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Keys and values of any bytes: whatever the store takes, the file gives back
// as it was, and whatever it cannot write it refuses with a line, keeping the
// value it had. Two keys that differ only in bytes that are not UTF-8 (once
// both written as U+FFFD) were the way to lose a whole store.
TEST_F(FileSettingsStoreTest, AnyBytesReadBackAsWrittenOrAreRefused) {
    std::mt19937 random(11);
    auto bytes = [&random](bool ascii) {
        std::string text(std::size_t(random() % 6), '\0');
        for (char& c : text) c = char(ascii ? 'a' + random() % 3 : random() % 256);
        return text;
    };
    for (int round = 0; round < 60; ++round) {
        std::filesystem::remove(path);
        MemoryLog roundLog;
        MemorySettingsStore kept, model;
        {
            FileSettingsStore store(path, &roundLog);
            for (int i = 0; i < 40; ++i) {
                // Mostly plain keys, so that kinds collide and values replace each other.
                const std::string key = bytes(random() % 3 != 0);
                if (random() % 2) {
                    const auto value = int32_t(random());
                    store.setInt(key, value);
                    if (isJsonText(key)) model.setInt(key, value);
                } else {
                    const std::string value = bytes(false);
                    store.setString(key, value);
                    if (isJsonText(key) && isJsonText(value)) model.setString(key, value);
                }
            }
            ASSERT_TRUE(store.writeNow());
            kept = store.values();
        }
        EXPECT_EQ(kept.ints(), model.ints());
        EXPECT_EQ(kept.strings(), model.strings());
        FileSettingsStore again(path, &log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_TRUE(again.setAsidePath().empty());
        EXPECT_EQ(again.values().ints(), kept.ints());
        EXPECT_EQ(again.values().strings(), kept.strings());
    }
}

TEST_F(FileSettingsStoreTest, BytesThatAreNotUtf8AreRefusedAndTheOldValueKept) {
    FileSettingsStore store(path, &log);
    store.setInt("k", 7);
    store.setInt("k\xff", 1);
    store.setString("k", "\xfe");
    store.setString("\xc0\x80", "overlong");
    store.setString("s", "\xed\xa0\x80");  // a surrogate
    EXPECT_EQ(store.getInt("k", 0), 7);
    EXPECT_FALSE(store.hasKey("k\xff"));
    EXPECT_EQ(store.values().ints().size(), 1u);
    EXPECT_TRUE(store.values().strings().empty());
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_NE(log.lines()[0].find("not UTF-8"), std::string::npos) << log.lines()[0];
    store.setString("text", "Привет \xf0\x9f\x98\x80");
    EXPECT_TRUE(store.hasKey("text"));
}

// What a newer game wrote is kept: its values are read, the sections it added
// (a format number, a section of its own) are written back untouched.
TEST_F(FileSettingsStoreTest, ANewerGamesStoreIsKeptNotReplacedWithDefaults) {
    std::filesystem::create_directories(folder.file("shunter"));
    writeText(path, R"({"format": 2, "floats": {"speed": 1.5}, "ints": {"bani": 40}, "strings": {"GAME_LANG": "DE"}})");
    {
        FileSettingsStore store(path, &log);
        EXPECT_TRUE(store.setAsidePath().empty());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(store.getInt("bani", 0), 40);
        store.setInt("bani", 41);
        ASSERT_TRUE(store.flushIfChanged());
    }
    const nlohmann::json written = nlohmann::json::parse(readText(path));
    EXPECT_EQ(written["format"], 2);
    EXPECT_EQ(written["floats"], nlohmann::json({{"speed", 1.5}}));
    EXPECT_EQ(written["ints"]["bani"], 41);
    EXPECT_EQ(written["strings"]["GAME_LANG"], "DE");
}

using WriteStep = FileSettingsStore::WriteStep;

// The steps one write of the store takes, in order.
std::vector<WriteStep> stepsOfAWrite(const std::string& path, const std::function<void(FileSettingsStore&)>& change) {
    std::vector<WriteStep> steps;
    FileSettingsStore store(path);
    store.setWriteFault([&steps](WriteStep step) {
        steps.push_back(step);
        return true;
    });
    change(store);
    EXPECT_TRUE(store.flushIfChanged());
    return steps;
}

// The old values, and new ones long enough to take several pieces.
void oldValues(FileSettingsStore& store) {
    store.setInt("counter", 1);
    store.setString("text", textFor(1));
}
void newValues(FileSettingsStore& store) {
    store.setInt("counter", 2);
    store.setString("text", std::string(20000, 'n'));
}

// Whatever the file holds, it is the old values whole or the new ones whole.
void expectOldOrNew(const std::string& path, const std::string& where) {
    MemoryLog readLog;
    FileSettingsStore reader(path, &readLog);
    EXPECT_TRUE(readLog.lines().empty()) << where << ": " << readLog.lines().front();
    const int counter = reader.getInt("counter", -1);
    if (counter == 1) {
        EXPECT_EQ(reader.getString("text", ""), textFor(1)) << where;
    } else {
        EXPECT_EQ(counter, 2) << where;
        EXPECT_EQ(reader.getString("text", ""), std::string(20000, 'n')) << where;
    }
}

// A failure at any step of a write: the write says so, one line is logged,
// the values stay in memory for the next try, and the file holds the old
// values (or, once renamed into place, the new ones), never a mix, and no
// piece of the new file is left beside it.
TEST_F(FileSettingsStoreTest, AWriteFailingAtAnyStepLeavesTheOldOrTheNewValues) {
    std::filesystem::create_directories(folder.file("shunter"));
    stepsOfAWrite(path, oldValues);
    const std::vector<WriteStep> steps = stepsOfAWrite(path + ".probe", newValues);
    ASSERT_GT(std::count(steps.begin(), steps.end(), WriteStep::Write), 3);
    for (size_t failAt = 0; failAt < steps.size(); ++failAt) {
        const std::string where = "step " + std::to_string(failAt);
        std::filesystem::remove(path);
        stepsOfAWrite(path, oldValues);
        MemoryLog writeLog;
        FileSettingsStore store(path, &writeLog);
        size_t at = 0;
        store.setWriteFault([&at, failAt](WriteStep) { return at++ != failAt; });
        newValues(store);
        const bool wrote = store.flushIfChanged();
        // Only a failed folder sync leaves the new file in place.
        EXPECT_EQ(wrote, steps[failAt] == WriteStep::FolderSync) << where;
        EXPECT_EQ(writeLog.lines().size(), wrote ? 0u : 1u) << where;
        EXPECT_EQ(store.getInt("counter", 0), 2) << where;
        EXPECT_FALSE(std::filesystem::exists(path + ".new")) << where;
        expectOldOrNew(path, where);
        if (!wrote) {
            EXPECT_EQ(FileSettingsStore(path).getInt("counter", 0), 1) << where;
            // The disk mended, the next flush writes what is in memory.
            store.setWriteFault({});
            EXPECT_TRUE(store.flushIfChanged()) << where;
            EXPECT_EQ(FileSettingsStore(path).getInt("counter", 0), 2) << where;
        }
    }
}

// The writer's process ends at every step in turn: each time the file holds
// the old values or the new ones.
TEST_F(FileSettingsStoreTest, AWriterEndedAtAnyStepLeavesTheOldOrTheNewValues) {
    std::filesystem::create_directories(folder.file("shunter"));
    const std::vector<WriteStep> steps = stepsOfAWrite(path + ".probe", newValues);
    for (size_t endAt = 0; endAt <= steps.size(); ++endAt) {
        const std::string where = "step " + std::to_string(endAt);
        std::filesystem::remove(path);
        stepsOfAWrite(path, oldValues);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileSettingsStore store(path);
            size_t at = 0;
            store.setWriteFault([&at, endAt](WriteStep) {
                if (at++ == endAt) ::_exit(0);
                return true;
            });
            newValues(store);
            store.flushIfChanged();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        std::filesystem::remove(path + ".new");  // a leftover is overwritten by the next write
        expectOldOrNew(path, where);
    }
}

// A full disk and a folder that takes no writes: the game goes on with its
// values in memory and one line in the log, however often it flushes.
TEST_F(FileSettingsStoreTest, AFullDiskOrAReadOnlyFolderIsOneLineAndTheValuesStayInMemory) {
    for (WriteStep failing : {WriteStep::Write, WriteStep::Open}) {
        MemoryLog writeLog;
        FileSettingsStore store(path, &writeLog);
        store.setWriteFault([failing](WriteStep step) { return step != failing; });
        for (int frame = 0; frame < 100; ++frame) {
            store.setInt("counter", frame);
            EXPECT_FALSE(store.flushIfChanged());
        }
        EXPECT_EQ(writeLog.lines().size(), 1u);
        EXPECT_EQ(store.getInt("counter", -1), 99);
    }
}


TEST_F(FileSettingsStoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewSettings) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> killAfterMicros(0, 15000);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileSettingsStore store(path);
            int n = store.getInt("counter", -1);
            for (int i = 0; i < 100000; ++i) {
                ++n;
                store.setInt("counter", n);
                store.setString("text", textFor(n));
                store.flushIfChanged();
            }
            ::_exit(0);
        }
        if (round == 0) {
            // On a busy machine the writer may not be scheduled within the
            // random delay of any round: let the first round see a write land.
            for (int wait = 0; wait < 10000 && !std::filesystem::exists(path); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        FileSettingsStore reader(path, &log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        int counter = reader.getInt("counter", -1);
        EXPECT_GE(counter, lastSeen);
        if (counter >= 0) {
            EXPECT_EQ(reader.getString("text", ""), textFor(counter));
        } else {
            EXPECT_FALSE(reader.hasKey("text"));
        }
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0);
}

TEST(SettingsJson, IsOneObjectWithIntsAndStringsApart) {
    MemorySettingsStore values;
    values.setInt("bani", 5);
    values.setString("EasyMode", "ON");
    EXPECT_EQ(settingsToJson(values, false), R"({"ints":{"bani":5},"strings":{"EasyMode":"ON"}})");
    MemorySettingsStore back;
    std::string error;
    ASSERT_TRUE(settingsFromJson(settingsToJson(values, true), back, error)) << error;
    EXPECT_EQ(back.ints(), values.ints());
    EXPECT_EQ(back.strings(), values.strings());
    MemorySettingsStore untouched;
    untouched.setInt("kept", 1);
    EXPECT_FALSE(settingsFromJson("{", untouched, error));
    EXPECT_EQ(untouched.getInt("kept", 0), 1);
}

// Damaged copies of a real file: every one either reads as a whole store or is
// refused, and never brings the reader down.
TEST(SettingsJson, DamagedFilesAreReadOrRefusedNeverHalfRead) {
    MemorySettingsStore original;
    original.setInt("bani", 17);
    original.setInt("Mode1.012", 1);
    original.setString("CommonMusic", "OFF");
    original.setString("GAME_LANG", "RU");
    const std::string text = settingsToJson(original, true);
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits && !damaged.empty(); ++e) {
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
                case 0: damaged[at] = char(random() % 256); break;
                case 1: damaged.erase(at, 1 + random() % 8); break;
                default: damaged.resize(at); break;
            }
        }
        MemorySettingsStore read;
        read.setInt("before", 1);
        std::string error;
        if (settingsFromJson(damaged, read, error)) {
            EXPECT_FALSE(read.hasKey("before"));
            for (const auto& [key, value] : read.ints()) EXPECT_FALSE(read.strings().count(key)) << key;
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(read.getInt("before", 0), 1);
        }
    }
}

}  // namespace
}  // namespace shunter
