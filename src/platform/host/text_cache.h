// The rendered images of text labels, kept between frames so that a label that
// does not change is rasterised once. Both backends keep one: the headless
// renderer stores Images, the desktop renderer stores textures. An entry that
// has not been asked for during `maxIdleFrames` frames is dropped, so labels
// that change every frame (timers, counters) do not pile up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/draw_list.h"
#include "platform/image.h"

namespace shunter {

// Renders UTF-8 text (lines split on '\n', each aligned as asked) at a line
// height of `pixelSize` pixels in the given colour. Empty optional when it
// cannot (no font): the label is then simply not drawn.
using RasteriseText =
    std::function<std::optional<Image>(const std::string& text, int pixelSize, Color colour, TextAlign align)>;

// Colour as the cache compares it: two tints that land on the same 8-bit
// colour share an entry.
inline Rgba8 toRgba8(Color c) {
    auto channel = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

template <typename Value>
class TextCache {
public:
    // A key as a frame asks with it: the text is the draw item's, not copied.
    struct Key {
        std::string_view text;
        int pixelSize = 0;
        uint32_t colour = 0;
        int align = 0;
    };

    // `release` is called on every value the cache drops (textures go back to
    // their device).
    explicit TextCache(int maxIdleFrames = 120, std::function<void(Value&)> release = {})
        : maxIdleFrames_(maxIdleFrames), release_(std::move(release)) {}
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    static Key keyOf(std::string_view text, int pixelSize, Color colour, TextAlign align) {
        Rgba8 c = toRgba8(colour);
        uint32_t packed = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
        return {text, pixelSize, packed, static_cast<int>(align)};
    }

    // The value for the key, made by `make` when missing. A failed make (empty
    // optional) is remembered too, so a missing font is not retried every frame.
    template <typename Make>
    const std::optional<Value>& get(const Key& key, Make&& make) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            it = entries_.emplace(StoredKey{std::string(key.text), key.pixelSize, key.colour, key.align},
                                  Entry{make(), frame_})
                     .first;
        it->second.lastUsed = frame_;
        return it->second.value;
    }

    // Ends a frame: drops the entries that have stayed unused too long.
    void endFrame() {
        ++frame_;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > uint64_t(maxIdleFrames_)) {
                drop(it->second);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void clear() {
        for (auto& [key, entry] : entries_) drop(entry);
        entries_.clear();
    }

    size_t size() const { return entries_.size(); }

private:
    // The key as the cache keeps it, owning its text; found by a Key without
    // making one, so a frame whose texts are all cached allocates nothing.
    struct StoredKey {
        std::string text;
        int pixelSize = 0;
        uint32_t colour = 0;
        int align = 0;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.pixelSize, a.colour, a.align) < std::tie(b.pixelSize, b.colour, b.align) ||
                   (std::tie(a.pixelSize, a.colour, a.align) == std::tie(b.pixelSize, b.colour, b.align) &&
                    std::string_view(a.text) < std::string_view(b.text));
        }
    };
    struct Entry {
        std::optional<Value> value;
        uint64_t lastUsed = 0;
    };
    void drop(Entry& entry) {
        if (entry.value && release_) release_(*entry.value);
    }

    int maxIdleFrames_;
    std::function<void(Value&)> release_;
    std::map<StoredKey, Entry, Less> entries_;
    uint64_t frame_ = 0;
};

}  // namespace shunter
