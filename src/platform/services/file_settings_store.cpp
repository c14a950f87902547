/*
 * Keeps integer and string settings in memory and carries them to and from one JSON file. The
 * constructor loads the file through settingsFromJson(), and a file it cannot use is renamed aside
 * so that the next write does not replace it. Setters ask accepts() first and mark changed_ only
 * when a value differs, which is what flushIfChanged() looks at before it calls writeNow().
 * writeFile() builds the text with settingsToJson(), then opens, writes, syncs, renames and syncs
 * the folder in that order; each step passes step(), where a test can make it fail.
 */
#include "platform/services/file_settings_store.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace shunter {

namespace {

using Json = nlohmann::json;

// Whether the bytes are UTF-8 that JSON can carry as written (no overlong
// forms, no surrogates, nothing past U+10FFFF): the strict writer says so.
bool isUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// The unsigned case comes first because the parser keeps non-negative integers as unsigned, and
// reading a huge one as int64_t would wrap: 18446744073709551615 would turn into -1 and pass.
// 2147483647 is the largest value taken; 1.0 is a floating-point number and is refused.
bool fitsInt32(const Json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    if (!value.is_number_integer()) return false;
    const auto v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// The other sections go in first, so that the store's own "ints" and "strings" win if a name
// collides. A section whose text does not parse is left out, and the two own sections are written
// even when empty.
std::string settingsToJson(const MemorySettingsStore& values, bool pretty, const SettingsSections& others) {
    Json doc = Json::object();
    for (const auto& [name, text] : others) {
        Json section = Json::parse(text, nullptr, false);
        if (!section.is_discarded()) doc[name] = std::move(section);
    }
    doc["ints"] = Json::object();
    doc["strings"] = Json::object();
    for (const auto& [key, value] : values.ints()) doc["ints"][key] = value;
    for (const auto& [key, value] : values.strings()) doc["strings"][key] = value;
    // Bytes that are not UTF-8 cannot stand in JSON; a listing shows them as
    // U+FFFD. The file never meets them: the store refuses them (see accepts()).
    return doc.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

bool settingsFromJson(const std::string& text, MemorySettingsStore& into, std::string& error, SettingsSections* others) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Everything is gathered in locals and moved out only at the end, so one bad entry refuses the
    // whole text without a half-filled store. Neither known section has to be there: {} reads as
    // an empty store.
    MemorySettingsStore read;
    SettingsSections otherSections;
    for (const auto& [section, entries] : doc.items()) {
        if (section != "ints" && section != "strings") {
            // A newer game's: kept as it is and written back, never lost.
            otherSections[section] = entries.dump();
            continue;
        }
        if (!entries.is_object()) {
            error = "\"" + section + "\" is not an object";
            return false;
        }
        for (const auto& [key, value] : entries.items()) {
            if (section == "ints") {
                if (!fitsInt32(value)) {
                    error = "\"" + key + "\" is not a 32-bit integer";
                    return false;
                }
                if (read.hasKey(key)) {
                    error = "\"" + key + "\" is both an integer and a string";
                    return false;
                }
                read.setInt(key, int32_t(value.get<int64_t>()));
            } else {
                if (!value.is_string()) {
                    error = "\"" + key + "\" is not a string";
                    return false;
                }
                if (read.hasKey(key)) {
                    error = "\"" + key + "\" is both an integer and a string";
                    return false;
                }
                read.setString(key, value.get<std::string>());
            }
        }
    }
    into = std::move(read);
    if (others) *others = std::move(otherSections);
    return true;
}

FileSettingsStore::FileSettingsStore(std::string path, DebugLog* log) : path_(std::move(path)), log_(log) {
    load();
}

void FileSettingsStore::logLine(const std::string& line) const {
    if (log_) log_->write(line);
}

void FileSettingsStore::load() {
    std::error_code ec;
    auto status = std::filesystem::status(path_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;
    // Checked before opening, since reading from a pipe could wait for ever.
    if (status.type() != std::filesystem::file_type::regular) {
        setAside("not a regular file");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        setAside("cannot be read");
        return;
    }
    std::string error;
    if (!settingsFromJson(text.str(), values_, error, &otherSections_)) setAside(error);
}

// The first free number is taken, so earlier copies are kept: with ".corrupt-1" present the file
// becomes ".corrupt-2". The exists() test matters because a rename would replace a file already
// there. A failed rename ends the search, and setAsidePath_ then stays empty.
void FileSettingsStore::setAside(const std::string& reason) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path_, aside, ec);
        if (!ec) {
            setAsidePath_ = aside;
            logLine("settings: " + path_ + " " + reason + "; kept as " + aside + ", starting from defaults");
            return;
        }
        break;
    }
    // Could not move it, so the folder does not take changes: the flushes will
    // fail the same way and the file stays as it is.
    logLine("settings: " + path_ + " " + reason + " and could not be moved aside; starting from defaults");
}

int32_t FileSettingsStore::getInt(const std::string& key, int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

std::string FileSettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    return values_.getString(key, defaultValue);
}

bool FileSettingsStore::hasKey(const std::string& key) const { return values_.hasKey(key); }

bool FileSettingsStore::accepts(const std::string& key, const std::string* value) const {
    // Written with a stand-in character, two such keys would become one and
    // the next start would find a file it must set aside: the whole store lost
    // for one odd key. So the value is kept out, in memory too, and said once.
    const bool keyOk = isUtf8(key);
    if (keyOk && (!value || isUtf8(*value))) return true;
    constexpr std::size_t Shown = 60;
    // The cut at 60 bytes can split a character, and the key itself may be the bad part, so bad
    // bytes are replaced here instead of throwing. Writing it as a JSON string also escapes line
    // breaks in the log.
    std::string shown = Json(key.substr(0, Shown)).dump(-1, ' ', true, Json::error_handler_t::replace);
    if (key.size() > Shown) shown += "...";
    logLine("settings: " + std::string(keyOk ? "the value of " : "the key ") + shown +
            " is not UTF-8 text; not stored");
    return false;
}

void FileSettingsStore::setInt(const std::string& key, int32_t value) {
    if (!accepts(key, nullptr)) return;
    // The map is searched instead of asking getInt(), because a missing key must not look like a
    // stored default: a first setInt(key, 0) is a change. An equal value leaves changed_ alone and
    // spares a disk write.
    auto it = values_.ints().find(key);
    if (it != values_.ints().end() && it->second == value) return;
    values_.setInt(key, value);
    changed_ = true;
}

void FileSettingsStore::setString(const std::string& key, const std::string& value) {
    if (!accepts(key, &value)) return;
    auto it = values_.strings().find(key);
    if (it != values_.strings().end() && it->second == value) return;
    values_.setString(key, value);
    changed_ = true;
}

bool FileSettingsStore::step(WriteStep step, int& failure) const {
    if (writeFault_ && !writeFault_(step)) {
        failure = EIO;
        return false;
    }
    return true;
}

bool FileSettingsStore::writeFile(std::string& error) const {
    std::filesystem::path target(path_);
    std::filesystem::path folder = target.parent_path();
    // A bare file name such as "settings.json" has an empty parent, which could not be opened for
    // the folder sync at the end.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    const std::string temp = path_ + ".new";
    const std::string text = settingsToJson(values_, true, otherSections_) + "\n";
    int failure = 0;
    auto failed = [&](const std::string& what) {
        error = what + ": " + std::strerror(failure);
        return false;
    };
    int fd = -1;
    if (step(WriteStep::Open, failure)) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) failure = errno;
    }
    if (fd < 0) return failed("cannot create " + temp);

    bool ok = true;
    // In pieces, so that a test can fail or stop the writer between any two.
    constexpr std::size_t Piece = 4096;
    // The position moves by what write() took, not by what was asked, so a short write carries on
    // from the right byte. A text of 10000 bytes goes as 4096, 4096 and 1808 when each piece is
    // taken whole.
    for (std::size_t done = 0; ok && done < text.size();) {
        if (!step(WriteStep::Write, failure)) {
            ok = false;
            break;
        }
        ssize_t n = ::write(fd, text.data() + done, std::min(Piece, text.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            ok = false;
            break;
        }
        done += std::size_t(n);
    }
    // A refused step leaves EIO in failure without calling fsync(), so the next line has to look
    // at failure as well as ok.
    if (ok && step(WriteStep::Sync, failure) && ::fsync(fd) != 0) failure = errno;
    ok = ok && failure == 0;
    // The descriptor is closed whatever happened before; an error from close() counts only when
    // nothing failed earlier, so the first reason is the one reported.
    if (::close(fd) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed("cannot write " + temp);
    }
    if (!step(WriteStep::Rename, failure) || ::rename(temp.c_str(), path_.c_str()) != 0) {
        // Here failure is still 0 when rename() itself failed, and EIO when the step was refused.
        // errno is taken before unlink(), which may change it.
        if (failure == 0) failure = errno;
        ::unlink(temp.c_str());
        return failed("cannot replace " + path_);
    }
    // The rename is only durable once the folder's entry is on disk too; the
    // new values are in place either way.
    if (step(WriteStep::FolderSync, failure)) {
        int folderFd = ::open(folder.string().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd >= 0) {
            ::fsync(folderFd);
            ::close(folderFd);
        }
    }
    return true;
}

bool FileSettingsStore::flushIfChanged() { return changed_ ? writeNow() : true; }

// Only the first of a run of failures is logged, and a success ends the run. changed_ is cleared
// only after writeFile() succeeds, so unsaved changes are tried again at the next flush.
bool FileSettingsStore::writeNow() {
    std::string error;
    if (!writeFile(error)) {
        if (!lastWriteFailed_) logLine("settings: " + error);
        lastWriteFailed_ = true;
        return false;
    }
    lastWriteFailed_ = false;
    changed_ = false;
    return true;
}

}  // namespace shunter
