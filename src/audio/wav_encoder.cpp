/*
 * Packs a clip into a 44-byte header and 16-bit samples, written byte by byte, low byte first,
 * whatever the machine's own order.
 */
#include "audio/wav_encoder.h"

#include <algorithm>
#include <cmath>

namespace shunter {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav16(const AudioClip& clip) {
    const auto rate = uint32_t(std::max(clip.sampleRate, 1));
    const auto dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second at two bytes a sample: 44100 gives 88200.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : clip.samples) {
        // NaN would pass through clamp, so non-finite samples become silence. 0.5 gives 16383.5,
        // rounded to 16384.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        put16(out, uint16_t(int16_t(std::lround(clamped * 32767.f))));
    }
    return out;
}

}  // namespace shunter
