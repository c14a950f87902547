// The level generator's file on disk.
//
// Two ways of writing, for two kinds of caller. The designers' command line
// appends each record to its file as it goes, so a run of thousands of levels
// stays cheap. The generator scene has the whole text replace the file for
// every record, through the game's way of replacing a file whole (a file
// beside it, synced and renamed over it), so the file a designer opens is
// always a complete one: a full disk or a pulled card leaves the last good
// file in place, never half a record.
//
// A write that fails is not thrown: the sink keeps the whole text in memory,
// remembers why, and tries again with the next record (when the file is
// replaced whole, nothing is lost once the disk is back). Writes happen on the
// thread running candidates; error() may be read from any thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/generator/level_gen_sink.h"

namespace shunter {

// Replaces the file at the path with the text in one piece; empty on success,
// else what failed.
using LevelGenReplaceFile = std::function<std::string(const std::string& path, std::string_view text)>;

class LevelGenFileSink : public LevelGenSink {
public:
    // Appends each record to the file at `path`.
    explicit LevelGenFileSink(std::string path);
    // Has `replace` write the whole text at every record; an empty path keeps
    // the text in memory alone.
    LevelGenFileSink(std::string path, LevelGenReplaceFile replace);

    void create(const std::string& header) override;
    void UpdateTextFile(const std::string& STR) override;

    const std::string& path() const { return path_; }
    // The text written so far: the thread running candidates', or anyone's while none runs.
    const std::string& text() const { return text_; }
    // Why the last write failed; empty once a write has gone through again.
    std::string error() const;

private:
    std::string path_;
    LevelGenReplaceFile replace_;
    std::string text_;
    mutable std::mutex errorMutex_;
    std::string error_;

    // Writes `part` (all of text_ when the file is replaced whole).
    void write(const std::string& part, bool fresh);
    void setError(std::string why);
};

}  // namespace shunter
