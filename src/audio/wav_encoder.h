// Clips as WAV bytes (16-bit PCM, mono), so that a person can listen to what
// the synthesiser made. Samples beyond -1..1 are clamped.
#pragma once

#include "platform/audio_output.h"

#include <cstdint>
#include <vector>

namespace shunter {

std::vector<uint8_t> encodeWav16(const AudioClip& clip);

}  // namespace shunter
