// The memo of positions known to be solvable (`FullyDefinedDeliveryStampMatrix`):
// stamp hashes of normalised stamps, each standing for "true", kept in the
// order they were first added so that the stamp tables print them in that order.
//
// The play scene owns one per level, fills it from the level's stamp table and
// lends it to each background check. A running finder only reads it and keeps
// what it learns in a list of its own; the play scene adds that list with
// insertAll after the worker has ended. So the main thread may read the memo
// while a check runs, and nobody writes it then: no lock is needed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/stamp_hash_map.h"

namespace shunter {

class DeliveryStampMemo {
public:
    bool contains(int32_t key) const { return index_.contains(key); }
    // Adds key unless it is there already. True when it was new.
    bool insert(int32_t key) {
        if (!index_.set(key, 1)) return false;
        order_.push_back(key);
        return true;
    }
    void insertAll(std::span<const int32_t> keys) {
        for (int32_t key : keys) insert(key);
    }
    void clear() {
        index_.clear();
        order_.clear();
    }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // The keys in the order of first insertion.
    const std::vector<int32_t>& keys() const { return order_; }

private:
    StampHashMap<uint8_t> index_;  // the value is unused
    std::vector<int32_t> order_;
};

}  // namespace shunter
