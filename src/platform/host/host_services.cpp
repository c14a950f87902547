/*
 * Sets up settings, text and silent audio for a host program. Settings live in memory or in a
 * file, depending on the path, and the helpers tell the two apart by dynamic_cast. Text services
 * adapt the functions of openFontText to the colour and size types the callers use. Problems are
 * written to the given stream, and the result is then null or empty.
 */
#include "platform/host/host_services.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/host/font_text.h"
#include "platform/services/file_settings_store.h"

namespace shunter {

std::unique_ptr<SettingsStore> openSettings(const std::string& path, std::ostream& err, DebugLog* log) {
    if (path.empty()) return std::make_unique<MemorySettingsStore>();
    std::error_code ec;
    // The error_code overloads report failure through ec instead of throwing.
    if (std::filesystem::is_directory(path, ec)) {
        err << "shunter: the settings file '" << path << "' is a folder\n";
        return nullptr;
    }
    bool fresh = !std::filesystem::exists(path, ec);
    auto store = std::make_unique<FileSettingsStore>(path, log);
    // Created at once, so that a run that changes nothing still leaves the file it was given.
    if (fresh && !store->writeNow()) {
        err << "shunter: cannot create the settings file '" << path << "'\n";
        return nullptr;
    }
    return store;
}

void flushSettings(SettingsStore& store) {
    // Other kinds of store have no file to write, so they are left alone.
    if (auto* file = dynamic_cast<FileSettingsStore*>(&store)) file->flushIfChanged();
}

std::string settingsJson(const SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    const MemorySettingsStore* memory = dynamic_cast<const MemorySettingsStore*>(&store);
    // A file store is read through the values it holds in memory. A store of neither kind yields
    // an empty object.
    if (auto* file = dynamic_cast<const FileSettingsStore*>(&store)) memory = &file->values();
    if (memory) {
        for (const auto& [key, value] : memory->ints()) out[key] = value;
        for (const auto& [key, value] : memory->strings()) out[key] = value;
    }
    // Invalid UTF-8 in a string is replaced; by default dump would throw on it.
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
    // Copying the function is enough: it shares ownership of the rasteriser, which outlives the
    // local fonts.
    auto render = fonts.render;
    out.rasterise = [render](const std::string& text, int pixelSize, Color colour, TextAlign align) {
        return render(text, pixelSize, toRgba8(colour), align);
    };
    auto measure = fonts.measure;
    out.measure = [measure](const std::string& text, float fontSize) {
        constexpr int Reference = 100;  // pixels a line, scaled to the label's size
        auto box = measure(text, Reference);
        if (!box) return Vec2{};
        // A box of 240 by 100 at font size 0.5 becomes 1.2 by 0.5, so the result is in the font
        // size's unit and does not depend on zoom.
        return Vec2{box->first * fontSize / Reference, box->second * fontSize / Reference};
    };
    return out;
}

HeadlessAudio::HeadlessAudio() : output_(std::make_unique<RecordingAudioOutput>()) {}
// Defined here because unique_ptr needs the complete output type to delete it.
HeadlessAudio::~HeadlessAudio() = default;
void HeadlessAudio::advance(double seconds) { output_->advance(float(seconds)); }

}  // namespace shunter
