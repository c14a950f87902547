#include "tool_command.h"

#include <algorithm>
#include <charconv>

namespace shunter::tool {

ToolArgs::ToolArgs(const std::vector<std::string>& words, const std::vector<std::string>& flagNames) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.size() < 3 || word.rfind("--", 0) != 0) throw ToolError("unexpected argument '" + word + "'");
        std::string name = word.substr(2);
        if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
            flags_.push_back(name);
            continue;
        }
        if (i + 1 >= words.size()) throw ToolError("option --" + name + " needs a value");
        if (values_.count(name)) throw ToolError("option --" + name + " given twice");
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
    if (error != std::errc() || end != value.data() + value.size())
        throw ToolError("option --" + name + " must be a whole number, not '" + value + "'");
    if (n < min || n > max)
        throw ToolError("option --" + name + " must be from " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

long long ToolArgs::number(const std::string& name, long long min, long long max, long long fallback) const {
    return values_.count(name) ? number(name, min, max) : fallback;
}

bool ToolArgs::flag(const std::string& name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

}  // namespace shunter::tool
