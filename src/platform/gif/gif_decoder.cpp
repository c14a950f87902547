/*
 * Decodes a GIF held in memory, through giflib, into whole-screen pictures with a delay in
 * milliseconds each, and a loop count when the file gives one. decodeGif checks the byte size,
 * opens giflib over a cursor on the caller's bytes and lets Decoder walk the records up to the
 * terminator. An extension record leaves its settings in control_, which the next image record
 * uses and resets, so records must be handled in file order. Frames are painted over one another
 * on a single canvas, and a copy is stored after each. Errors travel up as text, an empty string
 * meaning success.
 */
#include "platform/gif/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace shunter {

namespace {

// readBytes keeps offset at or below bytes.size(); its unsigned subtraction would wrap round
// otherwise.
struct ByteReader {
    std::string_view bytes;
    std::size_t offset = 0;
};

// The read callback for giflib. At the end of the bytes it returns fewer than wanted, which giflib
// takes as a failed read, so a truncated file ends in an error.
int readBytes(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(std::size_t(std::max(wanted, 0)), reader->bytes.size() - reader->offset);
    std::memcpy(out, reader->bytes.data() + reader->offset, n);
    reader->offset += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

std::string giflibError(const char* what, int code) {
    // GifErrorString gives null for a code it does not know, and a string cannot be built from
    // null.
    const char* text = GifErrorString(code);
    return std::string(what) + ": " + (text ? text : "unknown error");
}

// The frame's rows in the order the file stores them: interlaced images send
// every eighth row first, then the rows between in three more passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // For a height of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9: every row once.
    constexpr int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = Start[pass]; y < height; y += Step[pass]) rows.push_back(y);
    return rows;
}

// The loop count of a "NETSCAPE2.0" (or "ANIMEXTS1.0") application block.
bool isLoopExtension(const GifByteType* block) {
    // giflib puts a block's length in its first byte; testing it first keeps memcmp inside the
    // block.
    return block && block[0] == 11 &&
           (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 || std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
}

// Decodes one file. It owns neither the giflib handle nor the limits, so both must outlive it.
class Decoder {
public:
    Decoder(GifFileType* gif, const GifLimits& limits, const std::atomic<bool>* cancel)
        : gif_(gif), limits_(limits), cancel_(cancel) {}

    std::string run(GifAnimation& out) {
        out.width = gif_->SWidth;
        out.height = gif_->SHeight;
        if (out.width <= 0 || out.height <= 0) return "the GIF's screen is empty";
        if (out.width > limits_.maxSide || out.height > limits_.maxSide)
            return "the GIF is " + std::to_string(out.width) + "x" + std::to_string(out.height) + ", over " +
                   std::to_string(limits_.maxSide) + " pixels a side";
        // Allocated only once both sides are known to be within the limit.
        canvas_ = Image(out.width, out.height);
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (cancelled()) return "cancelled";
            if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return giflibError("broken GIF", gif_->Error);
            if (type == TERMINATE_RECORD_TYPE) break;
            std::string error;
            if (type == IMAGE_DESC_RECORD_TYPE) {
                error = frame(out);
            } else if (type == EXTENSION_RECORD_TYPE) {
                error = extension(out);
            } else {
                error = "broken GIF: an unknown record";
            }
            if (!error.empty()) return error;
        }
        if (out.frames.empty()) return "the GIF has no frames";
        return {};
    }

private:
    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    std::string extension(GifAnimation& out) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return giflibError("broken GIF", gif_->Error);
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
            DGifExtensionToGCB(block[0], block + 1, &control_);
        }
        // Decided before the loop, because block then moves on to the sub-blocks; it becomes null
        // after the last one.
        const bool loop = code == APPLICATION_EXT_FUNC_CODE && isLoopExtension(block);
        while (block) {
            if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return giflibError("broken GIF", gif_->Error);
            // The count is stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
            if (loop && block && block[0] >= 3 && block[1] == 1) out.loopCount = block[2] | (block[3] << 8);
        }
        return {};
    }

    std::string frame(GifAnimation& out) {
        if (DGifGetImageDesc(gif_) == GIF_ERROR) return giflibError("broken GIF", gif_->Error);
        if (int(out.frames.size()) >= limits_.maxFrames)
            return "the GIF has over " + std::to_string(limits_.maxFrames) + " frames";
        // Each stored frame is a full canvas at 4 bytes a pixel, however small the patch it
        // paints: 500x400 costs 800,000 bytes.
        const std::size_t frameBytes = std::size_t(out.width) * std::size_t(out.height) * 4;
        if ((out.frames.size() + 1) * frameBytes > limits_.maxDecodedBytes)
            return "the GIF's frames would take over " + std::to_string(limits_.maxDecodedBytes >> 20) + " MiB decoded";
        const GifImageDesc& desc = gif_->Image;
        // A frame's own colour table takes precedence over the file's shared one; either may be
        // absent.
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif_->SColorMap;
        if (!colours || !colours->Colors || colours->ColorCount <= 0) return "broken GIF: a frame without colours";
        // A frame may not be larger than any screen we accept; parts of it
        // beyond this GIF's own screen are cut off, as viewers do.
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > limits_.maxSide || desc.Height > limits_.maxSide)
            return "broken GIF: a frame of " + std::to_string(desc.Width) + "x" + std::to_string(desc.Height);

        // Taken before painting, and only when this frame's disposal will need it, to spare a
        // copy.
        const Image before = control_.DisposalMode == DISPOSE_PREVIOUS ? canvas_ : Image();
        std::vector<GifPixelType> line(std::size_t(desc.Width));
        for (int row : rowOrder(desc.Height, desc.Interlace)) {
            if ((row & 63) == 0 && cancelled()) return "cancelled";
            // Rows off the screen are read too, since the compressed data can only be read in
            // sequence.
            if (DGifGetLine(gif_, line.data(), desc.Width) == GIF_ERROR) return giflibError("broken GIF", gif_->Error);
            const int y = desc.Top + row;
            if (y < 0 || y >= out.height) continue;
            for (int i = 0; i < desc.Width; ++i) {
                const int x = desc.Left + i;
                const int index = line[std::size_t(i)];
                // A transparent pixel leaves what earlier frames painted there.
                if (x < 0 || x >= out.width || index == control_.TransparentColor) continue;
                // An index past the table is drawn as its first colour rather
                // than read out of bounds.
                const GifColorType c = colours->Colors[index < colours->ColorCount ? index : 0];
                canvas_.at(x, y) = {c.Red, c.Green, c.Blue, 255};
            }
        }

        const int centiseconds = control_.DelayTime;
        // Stored before disposal, which only prepares the canvas for the next frame. A delay of 0
        // or 1 hundredths gets the default; 10 becomes 100 ms.
        out.frames.push_back({canvas_, centiseconds <= 1 ? GifDefaultDelayMilliseconds : centiseconds * 10});

        if (control_.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(0, desc.Top); y < std::min(out.height, desc.Top + desc.Height); ++y)
                for (int x = std::max(0, desc.Left); x < std::min(out.width, desc.Left + desc.Width); ++x)
                    canvas_.at(x, y) = {};
        } else if (control_.DisposalMode == DISPOSE_PREVIOUS) {
            canvas_ = before;
        }
        // A control block speaks for the one frame that follows it.
        control_ = GraphicsControlBlock{};
        // Zeroing the block would make colour 0 transparent, so "none" has to be set again.
        control_.TransparentColor = NO_TRANSPARENT_COLOR;
        return {};
    }

    GifFileType* gif_;
    const GifLimits& limits_;
    const std::atomic<bool>* cancel_;
    Image canvas_;
    GraphicsControlBlock control_{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
};

}  // namespace

GifDecodeResult decodeGif(std::string_view bytes, const GifLimits& limits, const std::atomic<bool>* cancel) {
    GifDecodeResult result;
    if (bytes.size() > limits.maxBytes) {
        result.error =
            "the GIF is " + std::to_string(bytes.size()) + " bytes, over " + std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    // Declared before the handle so that it is destroyed after it: giflib keeps a pointer to it.
    ByteReader reader{bytes};
    int error = 0;
    GifHandle gif(DGifOpen(&reader, readBytes, &error));
    if (!gif) {
        result.error = giflibError("not a GIF", error);
        return result;
    }
    result.error = Decoder(gif.get(), limits, cancel).run(result.animation);
    // run fills the animation as it goes, so a failure midway would otherwise leave the earlier
    // frames in the result.
    if (!result.ok()) result.animation = {};
    return result;
}

}  // namespace shunter
