// A flat open-addressing map from stamp hashes to a small value: the finders'
// per-search marks and the memo's index. One probe sequence over one array, no
// node per entry, so a dead-end search that marks millions of positions touches
// little memory and allocates only when the table doubles.
//
// Not thread-safe; each finder owns its maps. Entries are never removed one by
// one, only all at once by clear().
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace shunter {

template <typename Value>
class StampHashMap {
    static_assert(!std::is_same_v<Value, bool>, "values are kept in a vector: use uint8_t");

public:
    StampHashMap() { resize(MinCapacity); }

    size_t size() const { return size_ + (hasVacantKey_ ? 1 : 0); }
    bool empty() const { return size() == 0; }

    // The value stored under key, or nullptr.
    const Value* find(int32_t key) const {
        if (key == VacantKey) return hasVacantKey_ ? &vacantKeyValue_ : nullptr;
        size_t index = home(key);
        for (;;) {
            const int32_t stored = keys_[index];
            if (stored == key) return &values_[index];
            if (stored == VacantKey) return nullptr;
            index = (index + 1) & mask_;
        }
    }
    Value* find(int32_t key) { return const_cast<Value*>(static_cast<const StampHashMap&>(*this).find(key)); }

    bool contains(int32_t key) const { return find(key) != nullptr; }

    // Stores value under key, replacing an earlier one. True when the key is new.
    bool set(int32_t key, Value value) {
        if (key == VacantKey) {
            bool fresh = !hasVacantKey_;
            hasVacantKey_ = true;
            vacantKeyValue_ = value;
            return fresh;
        }
        if ((size_ + 1) * 2 > keys_.size()) grow();
        size_t index = home(key);
        for (;;) {
            const int32_t stored = keys_[index];
            if (stored == VacantKey) {
                keys_[index] = key;
                values_[index] = value;
                ++size_;
                return true;
            }
            if (stored == key) {
                values_[index] = value;
                return false;
            }
            index = (index + 1) & mask_;
        }
    }

    // The value under key when there is one; otherwise stores value under key
    // and gives nullptr. One probe sequence for what find and set would do.
    const Value* findOrSet(int32_t key, Value value) {
        if (key == VacantKey) {
            if (hasVacantKey_) return &vacantKeyValue_;
            set(key, value);
            return nullptr;
        }
        if ((size_ + 1) * 2 > keys_.size()) grow();
        size_t index = home(key);
        // The value's memory is asked for with the key's, not after the key
        // is found: a search too large for the caches waits once, not twice.
        __builtin_prefetch(&values_[index]);
        for (;;) {
            const int32_t stored = keys_[index];
            if (stored == key) return &values_[index];
            if (stored == VacantKey) {
                keys_[index] = key;
                values_[index] = value;
                ++size_;
                return nullptr;
            }
            index = (index + 1) & mask_;
        }
    }

    // Forgets every entry; keeps the table's memory unless it grew large.
    void clear() {
        if (keys_.size() > MinCapacity * 64) {
            resize(MinCapacity);
        } else {
            std::fill(keys_.begin(), keys_.end(), VacantKey);
        }
        size_ = 0;
        hasVacantKey_ = false;
    }

    // Bytes held by the table, for the benchmarks' memory figures.
    size_t memoryBytes() const { return keys_.capacity() * sizeof(int32_t) + values_.capacity() * sizeof(Value); }

private:
    static constexpr size_t MinCapacity = 64;
    // Marks a free slot. A stamp hash may take this value too: it is kept
    // beside the table.
    static constexpr int32_t VacantKey = INT32_MIN;

    // Fibonacci hashing: the stamp hash's low bits are poor on their own.
    size_t home(int32_t key) const {
        uint64_t mixed = static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & mask_;
    }

    void resize(size_t capacity) {
        std::vector<int32_t>(capacity, VacantKey).swap(keys_);
        std::vector<Value>(capacity).swap(values_);
        mask_ = capacity - 1;
    }

    void grow() {
        std::vector<int32_t> oldKeys = std::move(keys_);
        std::vector<Value> oldValues = std::move(values_);
        resize(oldKeys.size() * 2);
        size_ = 0;
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != VacantKey) set(oldKeys[i], oldValues[i]);
    }

    // Keys apart from values, so that a probe reads four bytes a slot.
    std::vector<int32_t> keys_;
    std::vector<Value> values_;
    size_t mask_ = 0;
    size_t size_ = 0;
    bool hasVacantKey_ = false;
    Value vacantKeyValue_{};
};

}  // namespace shunter
