// A reference to a scene object that knows when its object is gone: a slot
// index plus the generation of the object that held the slot. Components keep
// these, never raw pointers, across frames; World::get turns one into the
// object for the moment, or nullptr once it has been destroyed. The zero
// handle (the default) is "nothing".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace shunter {

struct ObjectHandle {
    uint32_t index = 0;       // 0 is no slot
    uint32_t generation = 0;

    bool isNone() const { return index == 0; }
    friend bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

}  // namespace shunter

template <>
struct std::hash<shunter::ObjectHandle> {
    size_t operator()(shunter::ObjectHandle h) const noexcept {
        // Made 64 bits wide before the shift: size_t is 32 bits in the browser.
        return std::hash<uint64_t>{}((uint64_t(h.generation) << 32) ^ uint64_t(h.index));
    }
};
