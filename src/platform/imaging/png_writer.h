// PNG encoding of an Image: the headless renderer's screenshots, the art
// contact sheet and anything else that saves a picture. Writes 8-bit RGBA,
// non-interlaced, compressed with our own small deflate, so nothing beyond the
// standard library is needed. Callable from any thread (no shared state).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"

namespace shunter {

// The PNG file's bytes. An empty image (no pixels) encodes as an empty vector,
// since PNG has no zero-sized pictures.
std::vector<uint8_t> encodePng(const Image& image);

// Writes the PNG to `path`, replacing any file there. Returns an empty string
// on success, else a message naming the file and the reason.
std::string writePngFile(const Image& image, const std::string& path);

// The checksums PNG and zlib use, exposed for the encoder's tests.
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t adler32(std::span<const uint8_t> bytes, uint32_t adler = 1);

// zlib stream (RFC 1950) of `bytes`, deflate-compressed (RFC 1951).
std::vector<uint8_t> zlibCompress(std::span<const uint8_t> bytes);

}  // namespace shunter
