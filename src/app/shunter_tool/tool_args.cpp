/*
 * Turns the words after a command name into switches and valued options, then answers questions
 * about them. The constructor refuses names that are unknown, repeated or lacking a value, while
 * the range of a number is checked only when a command asks for it. The accepted names come from
 * optionsInUsage, which reads them out of the usage text.
 */
#include "tool_command.h"

#include <algorithm>
#include <charconv>

namespace shunter::tool {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string quoted(const std::string& word) {
    constexpr size_t Most = 80;
    return "'" + (word.size() <= Most ? word : word.substr(0, Most) + "...") + "'";
}

ToolArgs::ToolArgs(const std::vector<std::string>& words, const std::vector<std::string>& flagNames,
                   const std::vector<std::string>& optionNames) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.size() < 3 || word.rfind("--", 0) != 0) throw ToolError("unexpected argument " + quoted(word));
        std::string name = word.substr(2);
        if (!contains(optionNames, name) && !contains(flagNames, name))
            throw ToolError("unknown option " + quoted(word));
        // Switches are in optionNames too, as the usage shows them, so this test comes before a
        // value is taken; otherwise --five would swallow the next word.
        if (contains(flagNames, name)) {
            if (flag(name)) throw ToolError("option --" + name + " given twice");
            flags_.push_back(name);
            continue;
        }
        if (i + 1 >= words.size()) throw ToolError("option --" + name + " needs a value");
        if (values_.count(name)) throw ToolError("option --" + name + " given twice");
        // The next word is taken as it is, even one starting with --, and the loop skips it:
        // --text --check stores --check as the text.
        values_[name] = words[++i];
    }
}

bool ToolArgs::has(const std::string& name) const { return values_.count(name) != 0 || flag(name); }

const std::string& ToolArgs::text(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw ToolError("missing option --" + name);
    return it->second;
}

std::string ToolArgs::text(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

long long ToolArgs::number(const std::string& name, long long min, long long max) const {
    const std::string& value = text(name);
    long long n = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars takes no leading space or plus sign, and a number too large for long long sets
    // error, so 12x, +5 and an empty value get the same message.
    if (error != std::errc() || end != value.data() + value.size())
        throw ToolError("option --" + name + " must be a whole number, not " + quoted(value));
    if (n < min || n > max)
        throw ToolError("option --" + name + " must be from " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

long long ToolArgs::number(const std::string& name, long long min, long long max, long long fallback) const {
    // The fallback is not held to the range, so a caller may pass one outside it: count uses 0
    // with a minimum of 1.
    return values_.count(name) ? number(name, min, max) : fallback;
}

bool ToolArgs::flag(const std::string& name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::vector<std::string> optionsInUsage(const std::string& usage) {
    std::vector<std::string> names;
    for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        // The name ends at the first character that is not a lower-case letter or hyphen:
        // [--max-positions N] gives max-positions, and [--edit] stops at the bracket.
        size_t end = usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        std::string name = usage.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        if (!name.empty() && !contains(names, name)) names.push_back(name);
    }
    return names;
}

}  // namespace shunter::tool
