/*
 * Keeps the generator's text in memory and carries it to disk, either by appending to a stream or
 * by handing the whole text to replace_. create starts the text afresh, so it comes before the
 * records. Both writers update text_ before calling write, because a replacement sends text_ and
 * not the part.
 */
#include "tools/generator/level_gen_file_sink.h"

#include <fstream>

namespace shunter {

LevelGenFileSink::LevelGenFileSink(std::string path) : path_(std::move(path)) {}

LevelGenFileSink::LevelGenFileSink(std::string path, LevelGenReplaceFile replace)
    : path_(std::move(path)), replace_(std::move(replace)) {}

void LevelGenFileSink::create(const std::string& header) {
    text_ = header;
    write(header, true);
}

void LevelGenFileSink::UpdateTextFile(const std::string& STR) {
    text_ += "\n" + STR;
    write("\n" + STR, false);
}

std::string LevelGenFileSink::error() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

void LevelGenFileSink::setError(std::string why) {
    std::lock_guard lock(errorMutex_);
    error_ = std::move(why);
}

void LevelGenFileSink::write(const std::string& part, bool fresh) {
    if (path_.empty()) return;
    if (replace_) {
        // An empty result means success, so storing it as it is also clears the error of an
        // earlier write.
        setError(replace_(path_, text_));
        return;
    }
    std::ofstream out(path_, std::ios::binary | (fresh ? std::ios::trunc : std::ios::app));
    out << part;
    // The text sits in the stream's buffer until it is flushed: only then
    // does a full disk say so.
    out.close();
    setError(out ? std::string() : (fresh ? "cannot write the file '" : "cannot append to the file '") + path_ + "'");
}

}  // namespace shunter
