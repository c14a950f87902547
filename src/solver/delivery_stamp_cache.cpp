/*
 * Parses the embedded stamp texts into static tables and hands out single levels as spans that
 * view those tables.
 */
#include "solver/delivery_stamp_cache.h"

#include <string_view>

namespace shunter::embedded {
extern const std::string_view stampTableWorld0Text;
extern const std::string_view stampTableWorld1Text;
}  // namespace shunter::embedded

namespace shunter {

namespace {

// The span borrows from the table, so the table must outlive it; the function-local statics passed
// here do.
std::span<const int32_t> levelOf(const StampTable& table, int level) {
    // With three levels, level 2 is the last one served; 3 and -1 both give an empty span.
    if (level < 0 || static_cast<size_t>(level) >= table.levels.size()) return {};
    return table.levels[level];
}

}  // namespace

const StampTable& builtInStampTable(int world) {
    // The first call parses both worlds, whichever one it asks for.
    static const StampTable world0 = parseStampTable(embedded::stampTableWorld0Text, "data/stamp_tables/world0.txt");
    static const StampTable world1 = parseStampTable(embedded::stampTableWorld1Text, "data/stamp_tables/world1.txt");
    static const StampTable none;
    return world == 0 ? world0 : world == 1 ? world1 : none;
}

std::span<const int32_t> DeliveryStampCache::getClassicDeliveryStampCache(int level) const {
    return levelOf(builtInStampTable(0), level);
}

std::span<const int32_t> DeliveryStampCache2::getClassicDeliveryStampCache(int level) const {
    return levelOf(builtInStampTable(1), level);
}

}  // namespace shunter
