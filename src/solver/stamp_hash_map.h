// A flat open-addressing map from stamp hashes to a small value: the finders'
// per-search marks and the memo's index. One probe sequence over one array, no
// node per entry, so a dead-end search that marks millions of positions touches
// little memory and allocates only when the table doubles.
//
// Not thread-safe; each finder owns its maps. Entries are never removed one by
// one, only all at once by clear().
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace shunter {

template <typename Value>
class StampHashMap {
public:
    StampHashMap() { slots_.resize(MinCapacity); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The value stored under key, or nullptr.
    const Value* find(int32_t key) const {
        size_t index = home(key);
        for (;;) {
            const Slot& slot = slots_[index];
            if (!slot.used) return nullptr;
            if (slot.key == key) return &slot.value;
            index = (index + 1) & mask();
        }
    }
    Value* find(int32_t key) { return const_cast<Value*>(static_cast<const StampHashMap&>(*this).find(key)); }

    bool contains(int32_t key) const { return find(key) != nullptr; }

    // Stores value under key, replacing an earlier one. True when the key is new.
    bool set(int32_t key, Value value) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        size_t index = home(key);
        for (;;) {
            Slot& slot = slots_[index];
            if (!slot.used) {
                slot = Slot{key, value, true};
                ++size_;
                return true;
            }
            if (slot.key == key) {
                slot.value = value;
                return false;
            }
            index = (index + 1) & mask();
        }
    }

    // Forgets every entry; keeps the table's memory unless it grew large.
    void clear() {
        if (slots_.size() > MinCapacity * 64) {
            std::vector<Slot>(MinCapacity).swap(slots_);
        } else {
            for (auto& slot : slots_) slot.used = false;
        }
        size_ = 0;
    }

    // Makes room for count entries without growing on the way.
    void reserve(size_t count) {
        while (count * 2 > slots_.size()) grow();
    }

    // Bytes held by the table, for the benchmarks' memory figures.
    size_t memoryBytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    static constexpr size_t MinCapacity = 64;

    struct Slot {
        int32_t key = 0;
        Value value{};
        bool used = false;
    };

    size_t mask() const { return slots_.size() - 1; }
    // Fibonacci hashing: the stamp hash's low bits are poor on their own.
    size_t home(int32_t key) const {
        uint64_t mixed = static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & mask();
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.used) set(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace shunter
