// The services a headless run is put together from: the settings store (a
// file the runner names, or memory), the text rasteriser on the DejaVu fonts,
// and audio that records instead of playing. The runner and the tests that
// play scenes headless use these so that both see the same game.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/headless/text_cache.h"

namespace shunter {

class AudioOutput;
class SettingsStore;

// A store on `path` (created when missing), or in memory when the path is
// empty. nullptr, with a message on `err`, when the file cannot be used.
std::unique_ptr<SettingsStore> openSettings(const std::string& path, std::ostream& err);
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

// The sound card of a headless run: keeps what was played.
class HeadlessAudio {
public:
    HeadlessAudio();
    ~HeadlessAudio();
    AudioOutput* output() const { return output_.get(); }

private:
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace shunter
