// The settings store as the puzzle logic sees it: 32-bit integers and strings by
// key, read with a default. The catalogue and the progress counters read their
// keys through this interface; the engine supplies the durable store that lives
// in the player's data folder, and MemorySettingsStore serves tests and tools.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace shunter {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int32_t getInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Whether the key holds a value of either kind.
    virtual bool hasKey(const std::string& key) const = 0;
};

// A store that forgets everything when it goes. A key holds one kind at a time:
// writing an integer replaces a string under the same key and the other way round;
// reading the other kind gives the default.
class MemorySettingsStore : public SettingsStore {
public:
    int32_t getInt(const std::string& key, int32_t defaultValue) const override {
        auto it = ints_.find(key);
        return it == ints_.end() ? defaultValue : it->second;
    }
    std::string getString(const std::string& key, const std::string& defaultValue) const override {
        auto it = strings_.find(key);
        return it == strings_.end() ? defaultValue : it->second;
    }
    void setInt(const std::string& key, int32_t value) override {
        strings_.erase(key);
        ints_[key] = value;
    }
    void setString(const std::string& key, const std::string& value) override {
        ints_.erase(key);
        strings_[key] = value;
    }
    bool hasKey(const std::string& key) const override {
        return ints_.count(key) != 0 || strings_.count(key) != 0;
    }

    const std::map<std::string, int32_t>& ints() const { return ints_; }
    const std::map<std::string, std::string>& strings() const { return strings_; }

private:
    std::map<std::string, int32_t> ints_;
    std::map<std::string, std::string> strings_;
};

}  // namespace shunter
