/*
 * Builds the services of a headless run: settings, text drawing and measuring, and a silent sound
 * output. Settings live in memory and can be printed as JSON. Text comes from a font folder; when
 * its fonts fail to open, the caller gets empty functions and must test them before use.
 */
#include "platform/headless/headless_platform.h"

#include <cstdlib>
#include <ostream>

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "platform/audio_output.h"
#include "platform/headless/font_text.h"

namespace shunter {

namespace {

// Silence that remembers nothing: the stand-in until a recording output is wired.
class SilentAudio : public AudioOutput {
public:
    // Ids start at 1, so the first clip is lengths_[0]; clipLength answers 0 for id 0 or one not
    // yet given out.
    ClipId addClip(const AudioClip& clip) override {
        lengths_.push_back(clip.lengthSeconds());
        return ClipId(lengths_.size());
    }
    float clipLength(ClipId clip) const override {
        return clip >= 1 && clip <= lengths_.size() ? lengths_[clip - 1] : 0.f;
    }
    VoiceId play(ClipId, bool, float) override { return 0; }
    void stop(VoiceId) override {}
    bool isPlaying(VoiceId) const override { return false; }
    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }
    bool paused() const override { return paused_; }

private:
    std::vector<float> lengths_;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<SettingsStore> openSettings(const std::string& path, std::ostream& err) {
    if (!path.empty()) err << "shunter: settings files are not supported yet; keeping the settings in memory\n";
    return std::make_unique<MemorySettingsStore>();
}

void flushSettings(SettingsStore& store) { (void)store; }

// A store of another type gives an empty object. Strings go in after integers, so they win a
// shared key.
std::string settingsJson(const SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    if (auto* memory = dynamic_cast<const MemorySettingsStore*>(&store)) {
        for (const auto& [key, value] : memory->ints()) out[key] = value;
        for (const auto& [key, value] : memory->strings()) out[key] = value;
    }
    // Bytes that are not UTF-8 become the replacement character; the default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string fontFolder(const std::string& dir) {
    if (!dir.empty()) return dir;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SHUNTER_FONTS"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu";
}

TextServices openText(const std::string& dir, std::ostream& err) {
    std::string folder = fontFolder(dir);
    FontText fonts = openFontText(folder);
    if (!fonts.error.empty()) {
        err << "shunter: no text will be drawn: " << fonts.error
            << " (install fonts-dejavu-core, or name the font folder with --fonts DIR or SHUNTER_FONTS)\n";
        return {};
    }
    TextServices out;
    auto render = fonts.render;
    out.rasterise = [render](const std::string& text, int pixelSize, Color colour, TextAlign align) {
        return render(text, pixelSize, toRgba8(colour), static_cast<int>(align));
    };
    auto measure = fonts.measure;
    // Measures at 100 pixels and scales: a box of 250 by 120 at font size 0.5 gives 1.25 by 0.6. A
    // text that cannot be measured has size zero.
    out.measure = [measure](const std::string& text, float fontSize) {
        constexpr int Reference = 100;  // pixels a line, scaled to the label's size
        auto box = measure(text, Reference);
        if (!box) return Vec2{};
        return Vec2{box->first * fontSize / Reference, box->second * fontSize / Reference};
    };
    return out;
}

HeadlessAudio::HeadlessAudio() : output_(std::make_unique<SilentAudio>()) {}
// Defined here because deleting the output needs the full AudioOutput type, which the header only
// declares.
HeadlessAudio::~HeadlessAudio() = default;

}  // namespace shunter
