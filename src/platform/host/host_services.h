// What every backend hosts the game with: the settings store (a file, or
// memory), the text rasteriser on the DejaVu fonts, and audio that records
// instead of playing. The desktop, the headless runner and the tests that play
// scenes headless use these so that all of them see the same game.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/host/text_cache.h"

namespace shunter {

class DebugLog;
class RecordingAudioOutput;
class SettingsStore;

// A store on the file at `path` (created at the first write when missing; an
// unreadable file is set aside and the store starts empty, as the store
// itself promises), or in memory when the path is empty. nullptr, with a
// message on `err`, when the path names a folder.
std::unique_ptr<SettingsStore> openSettings(const std::string& path, std::ostream& err, DebugLog* log = nullptr);
// Writes a file store when something changed; nothing for a store in memory.
void flushSettings(SettingsStore& store);
// The store as one JSON object: integers as numbers, strings as strings.
std::string settingsJson(const SettingsStore& store);

// The folder of the fonts: `dir` when given, else $SHUNTER_FONTS, else the
// system's DejaVu folder.
std::string fontFolder(const std::string& dir);
// Text drawn with the DejaVu fonts of `dir` (see fontFolder), for a renderer
// and for the world's measure of labels (world units for a font size). When
// the fonts cannot be opened a message goes to `err`, text is not drawn and
// labels are measured by a guess.
struct TextServices {
    RasteriseText rasterise;
    std::function<Vec2(const std::string& text, float fontSize)> measure;
};
TextServices openText(const std::string& dir, std::ostream& err);

// The sound card of a headless run: keeps what was played, on the virtual
// clock (advance it by each frame's step).
class HeadlessAudio {
public:
    HeadlessAudio();
    ~HeadlessAudio();
    RecordingAudioOutput* output() const { return output_.get(); }
    void advance(double seconds);

private:
    std::unique_ptr<RecordingAudioOutput> output_;
};

}  // namespace shunter
