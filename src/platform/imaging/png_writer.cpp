/*
 * Turns an image into the bytes of a PNG file and can save them to disk. encodePng filters the
 * pixel rows, passes them through zlibCompress and wraps the result in chunks that carry their own
 * length and checksum; writePngFile adds only the file handling. Compression is one pass: a
 * matcher looks for earlier copies of the coming bytes, and a bit writer packs literals and
 * matches into the output. The one thing kept between calls is the checksum table, built once and
 * then only read.
 */
#include "platform/imaging/png_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace shunter {
namespace {

// Deflate with the fixed Huffman code and a hash-chain matcher: screenshots
// and sprites are mostly flat colour, which this already squeezes well.
constexpr int WindowSize = 32768;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
// Limits how many earlier positions are tried at one place, so long runs of equal bytes cannot
// make the search slow; a longer match further down the chain may be missed.
constexpr int MaxChain = 48;
constexpr int HashBits = 15;

// Entry li is the shortest length of symbol 257 + li, and LengthExtra[li] bits hold what is added
// to it. Length 20 takes entry 12 (base 19), so symbol 269 and then 1 in two bits.
constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Used like the lengths, with the index itself as a five-bit code: distance 100 takes entry 13
// (base 97), then 3 in five extra bits.
constexpr std::array<uint16_t, 30> DistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                   33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Packs bits into bytes. Between calls fewer than 8 bits wait in buffer_, so the stream is
// complete only after flush().
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    // Extra bits and headers go least significant bit first.
    void bits(uint32_t value, int count) {
        // The value must have no bits set at or above count, since they would be mixed into
        // whatever is written next.
        buffer_ |= static_cast<uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    // Huffman codes go most significant bit first.
    void code(uint32_t code, int length) {
        // bits() sends the lowest bit first, so the code is mirrored: literal 0 has the code
        // 00110000 and goes in as 00001100.
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }

    void flush() {
        // Pads the last byte with zero bits; with 3 bits waiting, 5 are added. On a byte boundary
        // it adds nothing.
        if (filled_ > 0) bits(0, 8 - filled_);
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t buffer_ = 0;
    int filled_ = 0;
};

// The fixed code's four ranges. Despite the name it also takes the end-of-block symbol 256 and the
// length symbols from 257 up.
void writeLiteral(BitWriter& w, int symbol) {
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

void writeMatch(BitWriter& w, int length, int distance) {
    // Both searches run down from the largest base and need no lower bound, because a length is at
    // least 3 and a distance at least 1, the first entries.
    int li = 28;
    while (LengthBase[li] > length) --li;
    writeLiteral(w, 257 + li);
    w.bits(length - LengthBase[li], LengthExtra[li]);
    int di = 29;
    while (DistanceBase[di] > distance) --di;
    w.code(di, 5);
    w.bits(distance - DistanceBase[di], DistanceExtra[di]);
}

// Reads three bytes, so callers check that they exist. Keeping the top HashBits bits gives an
// index that fits the head table. Different bytes may share a hash, so the matcher still compares
// them.
uint32_t hash3(const uint8_t* p) {
    uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - HashBits);
}

// Writes the input as a single block. For "aaaaaa" it writes the literal a, then a match of length
// 5 at distance 1, which overlaps the bytes it produces, then the end symbol. Empty input gives
// the end symbol alone.
void deflateFixed(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
    BitWriter w(out);
    w.bits(1, 1);  // last block
    w.bits(1, 2);  // fixed Huffman codes
    const int n = static_cast<int>(in.size());
    // head holds the newest position for a hash, and prev links a position to the one before it
    // with the same hash. prev is a ring of WindowSize slots, enough because a match may not reach
    // further back; -1 ends a chain.
    std::vector<int> head(size_t{1} << HashBits, -1);
    std::vector<int> prev(WindowSize, -1);
    auto insert = [&](int pos) {
        if (pos + MinMatch > n) return;
        uint32_t h = hash3(in.data() + pos);
        prev[pos % WindowSize] = head[h];
        head[h] = pos;
    };
    int pos = 0;
    while (pos < n) {
        int bestLength = 0, bestDistance = 0;
        if (pos + MinMatch <= n) {
            int candidate = head[hash3(in.data() + pos)];
            // Keeps a match within the longest length the format allows and within the input.
            const int limit = std::min(MaxMatch, n - pos);
            for (int chain = 0; candidate >= 0 && pos - candidate <= WindowSize && chain < MaxChain; ++chain) {
                // A candidate can only beat the best so far if it matches one byte further.
                if (bestLength > 0 && in[candidate + bestLength] != in[pos + bestLength]) {
                    const int next = prev[candidate % WindowSize];
                    if (next >= candidate) break;
                    candidate = next;
                    continue;
                }
                int length = 0;
                while (length < limit && in[candidate + length] == in[pos + length]) ++length;
                // Only a strictly longer match replaces the best, so among equal lengths the
                // nearest one wins, which needs no more extra distance bits.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = pos - candidate;
                    if (length == limit) break;
                }
                int next = prev[candidate % WindowSize];
                if (next >= candidate) break;  // slot reused by a newer position
                candidate = next;
            }
        }
        if (bestLength >= MinMatch) {
            writeMatch(w, bestLength, bestDistance);
            // The positions inside the match are entered too, so later data can match from the
            // middle of it.
            for (int i = 0; i < bestLength; ++i) insert(pos + i);
            pos += bestLength;
        } else {
            writeLiteral(w, in[pos]);
            insert(pos);
            ++pos;
        }
    }
    writeLiteral(w, 256);
    w.flush();
}

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // One step per bit, lowest first, so an entry is the effect of a whole byte and crc32
            // can go a byte at a time.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the checksum covers the type and the data; typeAt marks
// where that part begins.
void putChunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(std::span(out).subspan(typeAt)));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours, taking the one
// nearest to a + b - c. For 10, 20 and 15 the estimate is 15, so c wins. Ties must go to a, then
// b, as a PNG reader undoes the filter with the same order.
int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Each row gets the filter whose output has the smallest sum of magnitudes,
// the usual cheap guess at what compresses best.
std::vector<uint8_t> filteredRows(const Image& image) {
    const int n = image.width * 4;
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(n + 1) * image.height);
    // Rows with four zero bytes in front, so the pixel to the left is always at i.
    std::vector<uint8_t> above(n + 4, 0), current(n + 4, 0);
    std::array<std::vector<uint8_t>, 5> trial;
    for (auto& t : trial) t.resize(n);
    for (int y = 0; y < image.height; ++y) {
        const auto* pixels = reinterpret_cast<const uint8_t*>(&image.pixels[static_cast<size_t>(y) * image.width]);
        std::copy(pixels, pixels + n, current.begin() + 4);
        const uint8_t* row = current.data() + 4;
        const uint8_t* up = above.data() + 4;
        for (int i = 0; i < n; ++i) trial[0][i] = row[i];
        // The differences wrap modulo 256, and a reader adds them back the same way. On the top
        // row the row above counts as zeros.
        for (int i = 0; i < n; ++i) trial[1][i] = static_cast<uint8_t>(row[i] - row[i - 4]);
        for (int i = 0; i < n; ++i) trial[2][i] = static_cast<uint8_t>(row[i] - up[i]);
        for (int i = 0; i < n; ++i) trial[3][i] = static_cast<uint8_t>(row[i] - (row[i - 4] + up[i]) / 2);
        for (int i = 0; i < n; ++i) trial[4][i] = static_cast<uint8_t>(row[i] - paeth(row[i - 4], up[i], up[i - 4]));
        int bestFilter = 0;
        long bestCost = -1;
        for (int f = 0; f < 5; ++f) {
            long cost = 0;
            // Read as signed, a byte of 255 costs 1, as it stands for a difference of -1.
            for (const uint8_t v : trial[f]) cost += std::abs(static_cast<int>(static_cast<int8_t>(v)));
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestFilter = f;
            }
        }
        out.push_back(static_cast<uint8_t>(bestFilter));
        out.insert(out.end(), trial[bestFilter].begin(), trial[bestFilter].end());
        // This row becomes the one above. The next copy overwrites the other buffer except its
        // four leading zeros, which stay zero in both.
        std::swap(above, current);
    }
    return out;
}

}  // namespace

static_assert(sizeof(Rgba8) == 4, "rows are read as packed RGBA bytes");

uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    const auto& table = crcTable();
    // Inverting on entry and exit lets a result be passed back in as crc to go on with further
    // bytes.
    crc = ~crc;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// For the bytes 1 and 2 from the default start, a goes 1, 2, 4 and b goes 0, 2, 6, giving
// 0x00060004.
uint32_t adler32(std::span<const uint8_t> bytes, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    size_t i = 0;
    while (i < bytes.size()) {
        // 5552 bytes is the longest run before the sums can overflow 32 bits.
        const size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> zlibCompress(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out = {0x78, 0x01};  // 32 KiB window, fastest-level flag; 0x7801 % 31 == 0
    deflateFixed(bytes, out);
    // The checksum is of the uncompressed bytes and starts on a whole byte because deflateFixed
    // has flushed.
    putBigEndian(out, adler32(bytes));
    return out;
}

std::vector<uint8_t> encodePng(const Image& image) {
    // A pixel count that disagrees with the size is refused as well, since filteredRows reads
    // whole rows by width and height.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height) return {};
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(image.width));
    putBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibCompress(filteredRows(image)));
    putChunk(out, "IEND", {});
    return out;
}

std::string writePngFile(const Image& image, const std::string& path) {
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return path + ": cannot save an empty image";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return path + ": " + std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved before fclose, which can change errno. The close is checked too, because buffered
    // bytes may reach the disk only then.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return path + ": " + std::strerror(written ? errno : writeErrno);
    return {};
}

}  // namespace shunter
