// A flat open-addressing map from stamp hashes to a small value: the finders'
// per-search marks and the memo's index.
//
// A dead-end search marks about a million positions and asks the table
// several times a position, each time at a random place in megabytes of memory, so
// a look-up costs what its cache misses cost. The table is therefore made of
// buckets of one cache line, each holding its keys and their values side by
// side: a look-up reads one line, and only when that bucket is full the next.
// Keys fill a bucket from its first slot and are never removed one by one, so
// a bucket with a free slot ends every search that reaches it. Tables of a
// large page or more are laid on large pages (see probed_table.h), so that the
// random look-ups do not walk the page tables as well.
//
// Not thread-safe; each finder owns its maps. Entries are never removed one by
// one, only all at once by clear().
#pragma once

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "solver/probed_table.h"

namespace shunter {

template <typename Value>
class StampHashMap {
    static_assert(std::is_trivially_copyable_v<Value> && sizeof(Value) <= 4, "values are copied as bytes into a line");

public:
    StampHashMap() { allocate(MinBuckets); }
    ~StampHashMap() { releaseProbedTable(buckets_); }
    StampHashMap(const StampHashMap& other) { copyFrom(other); }
    StampHashMap& operator=(const StampHashMap& other) {
        StampHashMap copy(other);
        swap(copy);
        return *this;
    }
    // The table moved from is left empty, not without memory.
    StampHashMap(StampHashMap&& other) : StampHashMap() { swap(other); }
    StampHashMap& operator=(StampHashMap&& other) noexcept {
        swap(other);
        return *this;
    }

    size_t size() const { return size_ + (hasVacantKey_ ? 1 : 0); }
    bool empty() const { return size() == 0; }

    // The value stored under key, or nullptr.
    const Value* find(int32_t key) const {
        if (key == VacantKey) return hasVacantKey_ ? &vacantKeyValue_ : nullptr;
        const uint32_t stored = encode(key);
        for (size_t index = home(key);; index = (index + 1) & mask_) {
            const Bucket& bucket = buckets_[index];
            if (const unsigned found = bucket.slotsHolding(stored)) return &bucket.values[std::countr_zero(found)];
            if (!bucket.full()) return nullptr;
        }
    }
    Value* find(int32_t key) { return const_cast<Value*>(static_cast<const StampHashMap&>(*this).find(key)); }

    bool contains(int32_t key) const { return find(key) != nullptr; }

    // Asks for the memory a later look-up of key reads first, so that several
    // look-ups can wait for memory together. Always inlined: left a call, the
    // compiler finds that it changes nothing and drops the call, prefetch and all.
    [[gnu::always_inline]] void prefetch(int32_t key) const { __builtin_prefetch(&buckets_[home(key)]); }

    // Stores value under key, replacing an earlier one. True when the key is new.
    bool set(int32_t key, Value value) {
        if (key == VacantKey) {
            bool fresh = !hasVacantKey_;
            hasVacantKey_ = true;
            vacantKeyValue_ = value;
            return fresh;
        }
        Value* slot = locate(key, value);
        if (!slot) return true;
        *slot = value;
        return false;
    }

    // The value under key when there is one; otherwise stores value under key
    // and gives nullptr. One probe sequence for what find and set would do.
    const Value* findOrSet(int32_t key, Value value) {
        if (key == VacantKey) {
            if (hasVacantKey_) return &vacantKeyValue_;
            set(key, value);
            return nullptr;
        }
        return locate(key, value);
    }

    // Forgets every entry; keeps the table's memory unless it grew large.
    void clear() {
        if (bucketCount() > KeptBuckets) {
            releaseProbedTable(buckets_);
            buckets_ = nullptr;
            allocate(MinBuckets);
        } else {
            std::memset(static_cast<void*>(buckets_), 0, bucketCount() * sizeof(Bucket));
        }
        size_ = 0;
        hasVacantKey_ = false;
    }

    // Bytes held by the table, for the benchmarks' memory figures.
    size_t memoryBytes() const { return bucketCount() * sizeof(Bucket); }

    // Where key's search starts: in a table of 2^b buckets, bucket number
    // (top b bits of this). Fibonacci hashing, since the stamp hash's low bits
    // are poor on their own; the top bits are taken so that when the table
    // doubles a bucket's keys go to two neighbouring buckets and the move
    // streams. Public so that tests can crowd keys into one bucket.
    static uint64_t spread(int32_t key) {
        return static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
    }

private:
    static constexpr size_t LineBytes = 64;
    static constexpr int Slots = static_cast<int>(LineBytes / (sizeof(uint32_t) + sizeof(Value)));
    static_assert(Slots <= static_cast<int>(sizeof(unsigned) * CHAR_BIT));
    // Marks a free slot. A stamp hash may take this value too: it is kept
    // beside the table.
    static constexpr int32_t VacantKey = INT32_MIN;
    static constexpr size_t MinBuckets = 4;
    // A table up to this size is cleared in place, larger ones given back:
    // a search that ran large should not keep its megabytes for the small ones.
    static constexpr size_t KeptBuckets = 256;
    // The table doubles when more than this share of its slots (in eighths)
    // is taken. Just before it doubles, one key in 28 lies past its home
    // bucket and a key not there reads 1.4 lines; at seven eighths those are
    // one in 12 and 3.4 lines, for no smaller table on the dead ends measured.
    static constexpr size_t MaxLoadEighths = 6;

    struct alignas(LineBytes) Bucket {
        // Keys as encode() gives them: 0 is a free slot, so zeroed memory is
        // an empty table.
        uint32_t keys[Slots];
        Value values[Slots];

        // The slots holding stored, one bit each, from compares of the whole
        // line's keys at once.
        unsigned slotsHolding(uint32_t stored) const {
#if defined(__SSE2__)
            if constexpr (Slots == 12) {
                const __m128i wanted = _mm_set1_epi32(static_cast<int>(stored));
                const __m128i* line = reinterpret_cast<const __m128i*>(keys);
                const __m128i low = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(line), wanted),
                                                    _mm_cmpeq_epi32(_mm_load_si128(line + 1), wanted));
                const __m128i high = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(line + 2), wanted), _mm_setzero_si128());
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
            }
#endif
            unsigned bits = 0;
            for (int slot = 0; slot < Slots; ++slot) bits |= static_cast<unsigned>(keys[slot] == stored) << slot;
            return bits;
        }
        // Slots fill from the first, so the last one tells.
        bool full() const { return keys[Slots - 1] != 0; }
        int taken() const { return std::countr_zero(slotsHolding(0)); }
    };
    static_assert(sizeof(Bucket) == LineBytes);

    // The top bit flipped, so that the vacant key is stored as zero.
    static uint32_t encode(int32_t key) { return static_cast<uint32_t>(key) ^ 0x80000000u; }

    size_t home(int32_t key) const { return static_cast<size_t>(spread(key) >> shift_); }

    size_t bucketCount() const { return mask_ + 1; }

    // The slot of key's value; when key is new, stores value there and gives
    // nullptr. The look-up that ends in its home bucket, which is nearly every
    // one, is kept short enough to be inlined.
    Value* locate(int32_t key, Value value) {
        if (size_ >= growAt_) grow();
        const uint32_t stored = encode(key);
        const size_t index = home(key);
        Bucket& bucket = buckets_[index];
        if (const unsigned found = bucket.slotsHolding(stored)) return &bucket.values[std::countr_zero(found)];
        return locateBeyondHome(index, stored, value);
    }

    [[gnu::noinline]] Value* locateBeyondHome(size_t index, uint32_t stored, Value value) {
        for (;; index = (index + 1) & mask_) {
            Bucket& bucket = buckets_[index];
            if (const unsigned found = bucket.slotsHolding(stored)) return &bucket.values[std::countr_zero(found)];
            if (!bucket.full()) {
                const int slot = bucket.taken();
                bucket.keys[slot] = stored;
                bucket.values[slot] = value;
                ++size_;
                return nullptr;
            }
        }
    }

    // Places a key known to be absent.
    void place(size_t index, uint32_t stored, Value value) {
        for (;; index = (index + 1) & mask_) {
            Bucket& bucket = buckets_[index];
            if (!bucket.full()) {
                const int slot = bucket.taken();
                bucket.keys[slot] = stored;
                bucket.values[slot] = value;
                return;
            }
        }
    }

    void allocate(size_t buckets) {
        buckets_ = static_cast<Bucket*>(allocateProbedTable(buckets * sizeof(Bucket)));
        mask_ = buckets - 1;
        shift_ = 64 - std::countr_zero(buckets);
        growAt_ = buckets * Slots * MaxLoadEighths / 8;
    }

    [[gnu::noinline]] void grow() {
        Bucket* const old = buckets_;
        const size_t oldCount = bucketCount();
        allocate(oldCount * 2);
        for (size_t b = 0; b < oldCount; ++b) {
            const Bucket& bucket = old[b];
            for (int slot = 0; slot < Slots && bucket.keys[slot] != 0; ++slot) {
                const int32_t key = static_cast<int32_t>(bucket.keys[slot] ^ 0x80000000u);
                place(home(key), bucket.keys[slot], bucket.values[slot]);
            }
        }
        releaseProbedTable(old);
    }

    void copyFrom(const StampHashMap& other) {
        allocate(other.bucketCount());
        std::memcpy(static_cast<void*>(buckets_), other.buckets_, bucketCount() * sizeof(Bucket));
        size_ = other.size_;
        hasVacantKey_ = other.hasVacantKey_;
        vacantKeyValue_ = other.vacantKeyValue_;
    }

    void swap(StampHashMap& other) noexcept {
        std::swap(buckets_, other.buckets_);
        std::swap(mask_, other.mask_);
        std::swap(shift_, other.shift_);
        std::swap(growAt_, other.growAt_);
        std::swap(size_, other.size_);
        std::swap(hasVacantKey_, other.hasVacantKey_);
        std::swap(vacantKeyValue_, other.vacantKeyValue_);
    }

    Bucket* buckets_ = nullptr;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t growAt_ = 0;
    size_t size_ = 0;
    bool hasVacantKey_ = false;
    Value vacantKeyValue_{};
};

}  // namespace shunter
