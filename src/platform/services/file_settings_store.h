// The durable settings store: the player's progress and switches in one
// readable JSON file, {"ints": {...}, "strings": {...}}, so integers and
// strings stay apart. Reads and writes go to memory; the engine calls
// flushIfChanged() at most once per frame and when the game quits. A flush
// writes a new file beside the old one, flushes it to disk, renames it over the
// old one and flushes the folder, so a crash or power cut at any moment leaves
// the old settings or the new ones, never a torn file. A file that cannot be
// read or parsed is renamed aside ("settings.json.corrupt-1", -2, ...), a line
// is logged, and the store starts from defaults. Sections a newer game added
// are kept and written back. A key or string value that is
// not UTF-8 cannot be written as it is, so it is refused with a log line and
// the store keeps what it had: the file always reads back as written. Main
// thread only.
#pragma once

#include "core/settings_store.h"
#include "platform/services/debug_log.h"

#include <functional>
#include <map>
#include <string>

namespace shunter {

// The file's sections other than "ints" and "strings", by name, each as its
// JSON text: what a newer game keeps there is carried over every write.
using SettingsSections = std::map<std::string, std::string>;

class FileSettingsStore : public SettingsStore {
public:
    // The name the store has in the player's data folder.
    static constexpr const char* FileName = "settings.json";

    // Loads `path` now. A missing file is an empty store (the first run); the
    // folder is created at the first flush. The log may be null.
    explicit FileSettingsStore(std::string path, DebugLog* log = nullptr);

    int32_t getInt(const std::string& key, int32_t defaultValue) const override;
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    void setInt(const std::string& key, int32_t value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;

    // Writes the file when something changed since the last write. True when
    // the file on disk now holds every value; false when the write failed (it
    // is logged once and tried again at the next call).
    bool flushIfChanged();
    bool changed() const { return changed_; }
    // Writes the file whether or not anything changed (so that it exists);
    // the same result as flushIfChanged().
    bool writeNow();

    const std::string& path() const { return path_; }
    // Where a corrupt file was put on loading; empty when there was none.
    const std::string& setAsidePath() const { return setAsidePath_; }
    // Every value, for the runner's listing.
    const MemorySettingsStore& values() const { return values_; }

    // The steps of one write, in order; Write comes once for each piece of
    // the text (4 KB at most).
    enum class WriteStep { Open, Write, Sync, Rename, FolderSync };
    // For tests: asked before every step; false makes the step fail as a
    // broken disk would. A test may also end the process inside it.
    void setWriteFault(std::function<bool(WriteStep)> fault) { writeFault_ = std::move(fault); }

private:
    // Whether the key (and the string value, when given) can be stored; logs
    // the refusal otherwise.
    bool accepts(const std::string& key, const std::string* value) const;
    void load();
    void setAside(const std::string& reason);
    bool writeFile(std::string& error) const;
    bool step(WriteStep step, int& failure) const;
    void logLine(const std::string& line) const;

    std::string path_;
    DebugLog* log_;
    MemorySettingsStore values_;
    SettingsSections otherSections_;
    std::function<bool(WriteStep)> writeFault_;
    std::string setAsidePath_;
    bool changed_ = false;
    bool lastWriteFailed_ = false;
};

// The store's values as the one JSON object the file holds, with the other
// sections as they were read.
std::string settingsToJson(const MemorySettingsStore& values, bool pretty, const SettingsSections& others = {});

// Fills `into` (and `others`, when given, with the sections it does not know)
// from the file's text; false with a reason when the text is not such an
// object (then both are left as they were).
bool settingsFromJson(const std::string& text, MemorySettingsStore& into, std::string& error,
                      SettingsSections* others = nullptr);

}  // namespace shunter
