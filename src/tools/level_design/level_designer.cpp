/*
 * Makes the whole catalogue from one seed. A pool of candidate grids is dealt and measured for
 * each level shape, in parallel; the play orders of both worlds then get rising difficulty
 * targets, and each slot takes the nearest unused deal its limits allow, if there is one. Later
 * passes only exchange deals: they sort runs of one shape and ease ordinary levels that outdo
 * their boss. Slots hold indices into the shared deal list, and the used flags keep one deal from
 * serving two levels. Last, chosen and fixed grids are gathered into lists and turned into text.
 */
#include "tools/level_design/level_designer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/mix.h"
#include "tools/level_design/parallel_jobs.h"
#include "tools/level_design/yard_search.h"

namespace shunter::design {
namespace {

// Folds two numbers into one seed. The order of a and b counts, and changing any constant here
// changes the deals of every seed.
uint64_t mixedSeed(uint64_t a, uint64_t b) {
    uint64_t x = a * 0x9e3779b97f4a7c15ULL ^ (b + 0x632be59bd9b4e019ULL);
    x ^= x >> 31;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    return x;
}

template <typename T>
void shuffled(std::vector<T>& items, DesignRandom& random) {
    // Fisher-Yates from the end: the item at i - 1 trades places with one of the first i, itself
    // included. Lists of one item or none use no draw.
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.below(static_cast<uint32_t>(i))]);
}

// A row packs each slot into four bits, slot 0 lowest, with 0 for an empty slot.
uint32_t slotOf(uint32_t row, int slot) { return (row >> (4 * slot)) & 0xF; }

bool completeRow(uint32_t row, int slots) {
    // Without this an empty dock, all zeros, would count as complete. A part-filled dock fails in
    // the loop, where its empty slots differ from slot 0.
    if (slotOf(row, 0) == 0) return false;
    for (int slot = 1; slot < slots; ++slot)
        if (slotOf(row, slot) != slotOf(row, 0)) return false;
    return true;
}

// One candidate grid with its measures. usable is settled while dealing and decides whether the
// deal enters a pool; used changes later, as slots take deals and give them back.
struct Deal {
    Delivery grid;
    LevelMeasure measure;
    TrapMeasure traps;
    int ordering = 0;  // the difficulty with the traps counted, by which deals are ordered
    bool usable = false;
    bool used = false;
};

// One slot of a play order: a level to fill, where it stands and what it aims at.
struct Slot {
    int world;
    int number;
    bool boss;
    int longest;  // longest solution its limits allow, -1 for none
    LevelShape shape;
    double target = 0;
    // Index into designCatalogue's deal list, -1 while the slot has none.
    int deal = -1;
};

// best is the length of a solution already found, so a deal that passes keeps to the limit even
// when a shorter solution has not been ruled out.
bool fits(const Deal& deal, int longest) { return longest < 0 || deal.measure.best <= longest; }

}  // namespace

uint64_t DesignRandom::next() { return mix64(state_ += 0x9e3779b97f4a7c15ULL); }

// Scales the upper half of a draw to 0..bound - 1 by multiplying and keeping the high bits: an
// upper half of 0x80000000 with bound 10 gives 5. Each call uses one draw, and bound 0 gives 0.
uint32_t DesignRandom::below(uint32_t bound) {
    return static_cast<uint32_t>(((next() >> 32) * static_cast<uint64_t>(bound)) >> 32);
}

// Starts from a sorted yard and makes only moves that can be taken back, so the same moves in
// reverse sort the result again. It may return a yard that still has sorted docks; the caller
// tests for that with looksLikeStartingYard.
Delivery dealBackwards(const LevelShape& shape, int scrambleMoves, DesignRandom& random) {
    const int wagonDocks = wagonDocksFor(shape);
    std::vector<int> colours;
    for (int colour = 0; colour < shape.colours; ++colour) colours.push_back(colour);
    std::vector<int> repeated = colours;
    shuffled(repeated, random);
    // Colours beyond one dock each come from a shuffled copy, so which ones fill two docks varies
    // by deal: {12, 5, 8} needs 10 docks, and the first two of the copy are doubled.
    for (int i = 0; static_cast<int>(colours.size()) < wagonDocks; ++i)
        colours.push_back(repeated[i % repeated.size()]);
    shuffled(colours, random);
    std::vector<int> docks;
    for (int dock = 0; dock < shape.docks; ++dock) docks.push_back(dock);
    shuffled(docks, random);

    Delivery sorted(shape.docks, shape.slots);
    for (int i = 0; i < wagonDocks; ++i)
        for (int slot = 0; slot < shape.slots; ++slot) sorted.at(docks[i], slot) = static_cast<int8_t>(colours[i]);
    Yard yard = yardOf(sorted);

    // Matches no real move, so the first step has nothing to avoid undoing.
    Move previous{-1, -1};
    for (int step = 0; step < scrambleMoves; ++step) {
        std::vector<Move> moves;
        std::vector<int> gains;
        const int bound = movesAtLeast(yard);
        int bestGain = -1000;
        for (int from = 0; from < yard.docks; ++from) {
            const uint32_t source = yard.rows[from];
            const int height = heightOf(source);
            if (height == 0) continue;
            // Reversible only if the wagon could have come here: it stands alone or on its own colour.
            if (height >= 2 && slotOf(source, height - 2) != slotOf(source, height - 1)) continue;
            for (int to = 0; to < yard.docks; ++to) {
                if (to == from || heightOf(yard.rows[to]) >= yard.slots) continue;
                // Would put the last wagon straight back and waste two steps.
                if (from == previous.to && to == previous.from) continue;
                const Yard next = played(yard, {from, to});
                // A move that completes a dock would bring back the sorted state that the scramble
                // is meant to break up.
                if (completeRow(next.rows[to], yard.slots)) continue;
                // How much the move raises the lower bound on the moves still needed; a higher
                // gain points to a yard further from sorted.
                const int gain = movesAtLeast(next) - bound;
                moves.push_back({from, to});
                gains.push_back(gain);
                bestGain = std::max(bestGain, gain);
            }
        }
        if (moves.empty()) break;
        size_t pick;
        // Three steps in four take a move of the highest gain, ties drawn at random; the fourth
        // takes any candidate, so that deals do not all follow the same greedy path.
        if (random.below(4) != 0) {
            std::vector<size_t> best;
            for (size_t i = 0; i < moves.size(); ++i)
                if (gains[i] == bestGain) best.push_back(i);
            pick = best[random.below(static_cast<uint32_t>(best.size()))];
        } else {
            pick = random.below(static_cast<uint32_t>(moves.size()));
        }
        yard = played(yard, moves[pick]);
        previous = moves[pick];
    }
    return deliveryOf(yard);
}

// Lays the colours out dock by dock, lets a share of the wagons trade places, then spreads the
// free slots at random. Nothing here ensures that the yard can be solved; designCatalogue measures
// it and deals again if not.
Delivery dealShuffled(const LevelShape& shape, double shuffledShare, DesignRandom& random) {
    const int wagonDocks = wagonDocksFor(shape);
    std::vector<int> docksInOrder;
    for (int dock = 0; dock < wagonDocks; ++dock) docksInOrder.push_back(dock % shape.colours);
    shuffled(docksInOrder, random);
    std::vector<int> wagons;
    for (int colour : docksInOrder)
        for (int slot = 0; slot < shape.slots; ++slot) wagons.push_back(colour);
    // Only the chosen places trade wagons; the others keep the sorted order.
    std::vector<size_t> places;
    // The share is applied in thousandths, wagon by wagon, so the number of places varies around
    // it. A share of 1 picks every wagon, as below(1000) stays under 1000.
    for (size_t i = 0; i < wagons.size(); ++i)
        if (random.below(1000) < static_cast<uint32_t>(shuffledShare * 1000)) places.push_back(i);
    std::vector<int> moving;
    for (size_t place : places) moving.push_back(wagons[place]);
    shuffled(moving, random);
    for (size_t i = 0; i < places.size(); ++i) wagons[places[i]] = moving[i];
    std::vector<int> heights(shape.docks, shape.slots);
    // Takes free slots one at a time from the tops of random docks and draws again when a dock is
    // already empty. The heights then add up to the number of wagons, so the fill below uses each
    // wagon exactly once.
    for (int freeCells = (shape.docks - wagonDocks) * shape.slots; freeCells > 0;) {
        const int dock = static_cast<int>(random.below(static_cast<uint32_t>(shape.docks)));
        if (heights[dock] > 0) {
            --heights[dock];
            --freeCells;
        }
    }
    Delivery grid(shape.docks, shape.slots);
    size_t next = 0;
    for (int dock = 0; dock < shape.docks; ++dock)
        for (int slot = 0; slot < heights[dock]; ++slot) grid.at(dock, slot) = static_cast<int8_t>(wagons[next++]);
    return grid;
}

bool looksLikeStartingYard(const Delivery& grid) {
    const Yard yard = yardOf(grid);
    int docksWithRoom = 0, emptyDocks = 0;
    for (int dock = 0; dock < yard.docks; ++dock) {
        const int height = heightOf(yard.rows[dock]);
        if (completeRow(yard.rows[dock], yard.slots)) return false;
        if (height < yard.slots) ++docksWithRoom;
        if (height == 0) ++emptyDocks;
    }
    // An empty dock counts as a dock with room too, so one empty dock among full ones gives 1 and
    // fails. The fixed grids are not held to this: the first tutorial grid starts with a sorted
    // dock.
    return docksWithRoom >= 2 && emptyDocks <= 1;
}

DesignedCatalogue designCatalogue(const DesignOptions& options) {
    DesignedCatalogue result;

    // The play orders: world 1 by number, world 0 along its easy, medium and hard lists.
    std::vector<std::vector<Slot>> orders(2);
    std::map<int, const PlannedLevel*> world0ByNumber;
    for (const PlannedLevel& level : plannedLevels(0)) world0ByNumber[level.number] = &level;
    std::vector<int> world0Order;
    for (int n = 3; n <= 4; ++n) world0Order.push_back(n);
    for (int n = 140; n <= 145; ++n) world0Order.push_back(n);
    for (int n = 5; n <= 40; ++n) world0Order.push_back(n);
    for (int n = 113; n <= 121; ++n) world0Order.push_back(n);
    for (int n = 41; n <= 76; ++n) world0Order.push_back(n);
    for (int n = 122; n <= 125; ++n) world0Order.push_back(n);
    for (int n = 77; n <= 112; ++n) world0Order.push_back(n);
    for (int n = 126; n <= 139; ++n) world0Order.push_back(n);
    for (int n : world0Order) {
        const PlannedLevel& level = *world0ByNumber[n];
        // Levels 3 and 4 stand in the list but have fixed grids, so the first slot of this order
        // is level 140. World 0 has no bosses or limits here.
        if (!level.fixedGrid) orders[0].push_back({0, n, false, -1, level.shape});
    }
    for (const PlannedLevel& level : plannedLevels(1))
        if (!level.fixedGrid)
            orders[1].push_back({1, level.number, level.boss, longestAllowedSolution(level), level.shape});
    // Cuts each order to its first slots for a short run. Levels cut off still appear in the lists
    // at the end, but without a grid.
    if (options.onlyFirstLevels > 0)
        for (auto& order : orders)
            if (static_cast<int>(order.size()) > options.onlyFirstLevels) order.resize(options.onlyFirstLevels);

    // Deal pools per shape, each deal from its own seed.
    std::map<LevelShape, int> slotsOfShape;
    // Both worlds draw on the same pools, so a shape's count adds up its slots in either. The
    // ordered map also fixes the order of the jobs.
    for (const auto& order : orders)
        for (const Slot& slot : order) ++slotsOfShape[slot.shape];
    struct DealJob {
        LevelShape shape;
        int index;
    };
    std::vector<DealJob> jobs;
    // Two slots of a shape at 5 deals per level make 40 jobs. The 30 extra leave rare shapes some
    // choice, since jobs may fail and limits rule deals out.
    for (const auto& [shape, count] : slotsOfShape)
        for (int i = 0; i < count * options.dealsPerLevel + 30; ++i) jobs.push_back({shape, i});
    std::vector<Deal> deals(jobs.size());
    // Each job writes only its own element of a list sized beforehand, so the jobs need no lock
    // and the order in which they finish does not matter.
    runJobs(options.threads, jobs.size(), [&](size_t j) {
        const DealJob& job = jobs[j];
        const LevelShape& shape = job.shape;
        // The seed depends on the shape and the index within it, not on the place in the job list,
        // so raising dealsPerLevel adds deals without changing the earlier ones. {12, 5, 10}
        // becomes 120510.
        DesignRandom random(mixedSeed(options.seed, mixedSeed(static_cast<uint64_t>(shape.docks * 10000 +
                                                                                     shape.slots * 100 + shape.colours),
                                                              static_cast<uint64_t>(job.index))));
        const int wagons = wagonDocksFor(shape) * shape.slots;
        Deal& deal = deals[j];
        // Most deals are yards shuffled in part or in whole, kept when they can be
        // sorted; every fourth is dealt backwards, lighter, for the first levels.
        const bool backwards = job.index % 4 == 3;
        const double share = 0.3 + 0.7 * static_cast<double>(random.below(1001)) / 1000.0;
        for (int attempt = 0; attempt < (backwards ? 40 : 4000) && !deal.usable; ++attempt) {
            // For 40 wagons this is 24 to 56 moves. It is drawn for shuffled deals too, so moving
            // it into the backwards case would change what a seed deals.
            const int scramble = wagons * 6 / 10 + static_cast<int>(random.below(wagons * 8 / 10 + 1));
            Delivery grid = backwards ? dealBackwards(shape, scramble, random) : dealShuffled(shape, share, random);
            if (!looksLikeStartingYard(grid)) continue;
            deal.grid = grid;
            deal.measure = measureLevel(grid, options.measure);
            deal.usable = deal.measure.solvable && deal.measure.finderSolved &&
                          deal.measure.finderSteps <= options.finderStepsAllowed;
        }
        // Traps are measured once, for the grid that passed, because that is the slowest measure.
        // If the trap density stays undecided the job gives up its deal rather than trying another
        // grid.
        if (deal.usable) {
            deal.traps = measureTraps(deal.grid, deal.measure.line, options.traps);
            deal.ordering = difficultyWithTraps(deal.measure, deal.traps);
            deal.usable = deal.traps.exact();
        }
    });
    std::map<LevelShape, std::vector<int>> pool;
    for (size_t j = 0; j < jobs.size(); ++j)
        if (deals[j].usable) pool[jobs[j].shape].push_back(static_cast<int>(j));

    // Targets rise along each play order between the lower and upper tenths of its deals.
    for (auto& order : orders) {
        std::vector<int> difficulties;
        for (const Slot& slot : order)
            for (int d : pool[slot.shape]) difficulties.push_back(deals[d].ordering);
        if (difficulties.empty()) continue;
        std::sort(difficulties.begin(), difficulties.end());
        // Each slot adds its whole pool, so common shapes weigh more. With 50 values these are the
        // sixth and the forty-sixth, which keeps odd extremes out of the range.
        const double low = difficulties[difficulties.size() / 10];
        const double high = difficulties[difficulties.size() * 9 / 10];
        for (size_t i = 0; i < order.size(); ++i) {
            const double progress = order.size() > 1 ? static_cast<double>(i) / static_cast<double>(order.size() - 1) : 0;
            // With low 20 and high 60, a slot halfway along aims at 40 and a boss there at 54. A
            // boss near the end aims above high and so leans to the hardest deals.
            order[i].target = low + (high - low) * progress + (order[i].boss ? 0.35 * (high - low) : 0);
        }
    }

    // Bosses choose first, then the rest of the career (whose limits bind), then world 0.
    std::vector<Slot*> picking;
    for (Slot& slot : orders[1])
        if (slot.boss) picking.push_back(&slot);
    for (Slot& slot : orders[1])
        if (!slot.boss) picking.push_back(&slot);
    for (Slot& slot : orders[0]) picking.push_back(&slot);
    for (Slot* slot : picking) {
        int chosen = -1;
        double distance = 0;
        for (int d : pool[slot->shape]) {
            if (deals[d].used || !fits(deals[d], slot->longest)) continue;
            const double gap = std::fabs(deals[d].ordering - slot->target);
            // On a tie the deal with the lower index stays, which keeps the choice repeatable.
            if (chosen < 0 || gap < distance) {
                chosen = d;
                distance = gap;
            }
        }
        if (chosen < 0) {
            // Only the first failure is reported; the slot keeps -1 and the others are still
            // filled, so a caller must look at error before using the lists.
            if (result.error.empty())
                result.error = "no deal fits world " + std::to_string(slot->world) + " level " +
                               std::to_string(slot->number);
            continue;
        }
        deals[chosen].used = true;
        slot->deal = chosen;
    }

    // Along a run of levels of one shape, the easier deal comes first where the limits allow.
    auto sortRuns = [&](bool bossesStay) {
        for (auto& order : orders) {
            for (size_t start = 0; start < order.size();) {
                // A run ends at another shape or at a slot without a deal; if the first slot has
                // none, the run is empty and is stepped over.
                size_t end = start;
                while (end < order.size() && order[end].shape == order[start].shape && order[end].deal >= 0) ++end;
                if (end == start) {
                    ++start;
                    continue;
                }
                std::vector<size_t> places;
                // Bosses left out here keep their deals but do not end the run, so the levels on
                // both sides of them are still sorted together.
                for (size_t i = start; i < end; ++i)
                    if (!(bossesStay && order[i].boss)) places.push_back(i);
                std::vector<int> picked;
                for (size_t i : places) picked.push_back(order[i].deal);
                std::stable_sort(picked.begin(), picked.end(),
                                 [&](int a, int b) { return deals[a].ordering < deals[b].ordering; });
                bool allFit = true;
                for (size_t k = 0; k < places.size(); ++k) allFit = allFit && fits(deals[picked[k]], order[places[k]].longest);
                // All or nothing: if one deal in its new place breaks a limit, the whole run keeps
                // the deals it had, which fit already.
                if (allFit)
                    for (size_t k = 0; k < places.size(); ++k) order[places[k]].deal = picked[k];
                start = end;
            }
        }
    };
    // Bosses take part this time. Levels 53 to 60 share a shape with bosses 59 and 60 last, so
    // sorting hands those two the hardest deals of the run, if the limits allow.
    sortRuns(false);

    // A boss level's limits may keep it from the hardest deals; then the ordinary
    // levels of its ten that are harder than it, all but two, take easier deals.
    auto difficultyOf = [&](const Slot& slot) { return deals[slot.deal].ordering; };
    for (const Slot& boss : orders[1]) {
        if (!boss.boss || boss.deal < 0) continue;
        // Bosses 29 and 30 both give 21, so each is held against the ordinary levels of 21 to 30.
        const int first = (boss.number - 1) / 10 * 10 + 1;
        for (;;) {
            std::vector<Slot*> harder;
            for (Slot& slot : orders[1])
                if (!slot.boss && slot.deal >= 0 && slot.number >= first && slot.number < first + 10 &&
                    difficultyOf(slot) > difficultyOf(boss))
                    harder.push_back(&slot);
            if (harder.size() <= 2) break;
            Slot* hardest = *std::max_element(harder.begin(), harder.end(), [&](const Slot* a, const Slot* b) {
                return difficultyOf(*a) < difficultyOf(*b);
            });
            int easier = -1;
            for (int d : pool[hardest->shape]) {
                if (deals[d].used || !fits(deals[d], hardest->longest)) continue;
                if (deals[d].ordering > difficultyOf(boss)) continue;
                // Takes the hardest free deal that does not exceed the boss, so the level loses as
                // little difficulty as possible. Each exchange removes one level from harder, so
                // the loop ends, and it only eases levels, so bosses already settled stay so.
                if (easier < 0 || deals[d].ordering > deals[easier].ordering) easier = d;
            }
            if (easier < 0) break;
            deals[hardest->deal].used = false;
            deals[easier].used = true;
            hardest->deal = easier;
        }
    }
    // The exchanges may have upset the order within runs. Bosses stay put, and no world 1 run
    // crosses from one ten into the next, so this only reorders ordinary levels within a ten and
    // keeps the counts just reached. A new shape table must keep that true.
    sortRuns(true);

    // The lists, with the fixed levels in their places.
    for (int world = 0; world < 2; ++world) {
        LevelList& list = world == 0 ? result.world0 : result.world1;
        list.seed = options.seed;
        std::map<int, const Slot*> slotOfNumber;
        for (const Slot& slot : orders[world]) slotOfNumber[slot.number] = &slot;
        for (const PlannedLevel& level : plannedLevels(world)) {
            DesignedLevel designed;
            designed.world = world;
            designed.number = level.number;
            // Fixed grids are measured only here, since they never went through a deal job.
            if (level.fixedGrid) {
                designed.grid = *level.fixedGrid;
                designed.measure = measureLevel(designed.grid, options.measure);
                // A level without a slot or deal keeps an empty grid and default measures; the
                // lookup yields a null pointer for a number that has no slot.
                designed.traps = measureTraps(designed.grid, designed.measure.line, options.traps);
            } else if (const Slot* slot = slotOfNumber[level.number]; slot && slot->deal >= 0) {
                designed.grid = deals[slot->deal].grid;
                designed.measure = deals[slot->deal].measure;
                designed.traps = deals[slot->deal].traps;
            }
            designed.difficultyWithTraps = difficultyWithTraps(designed.measure, designed.traps);
            LevelEntry entry;
            entry.number = level.number;
            entry.grid = designed.grid;
            entry.timeLimit = level.timeLimit;
            entry.moveLimit = level.moveLimit;
            const LevelMeasure& m = designed.measure;
            entry.note = "best " + std::to_string(m.best) + (m.exact ? "" : "+") + ", difficulty " +
                         std::to_string(m.difficulty) + ", with traps " + std::to_string(designed.difficultyWithTraps) +
                         (level.boss ? ", boss" : "");
            list.levels.push_back(entry);
            result.levels.push_back(designed);
        }
    }

    result.editor.seed = options.seed;
    int number = 0;
    for (const PlannedTemplate& plan : plannedTemplates()) {
        LevelEntry entry;
        // Templates are numbered by their place in the plan, from 1, and carry no limits or note.
        entry.number = ++number;
        entry.grid = templateGrid(plan);
        result.editor.levels.push_back(entry);
    }
    return result;
}

std::string designedListText(const LevelList& list, const std::string& title) {
    std::vector<std::string> header = {
        title,
        "Made by `shunter-tool design-levels --seed " + std::to_string(list.seed.value_or(0)) +
            "`; make it again with the same seed rather than editing by hand.",
        "Each level: 'level N DOCKSxSLOTS [time S] [moves M]', then one line per dock,",
        "slot 0 first, '.' for an empty slot. The comment gives the best solution found",
        "('+' when a shorter one may exist), the difficulty and the difficulty with",
        "the traps counted, by which the levels are ordered (docs/levels.md).",
    };
    return writeLevelList(list, header);
}

// Returns names and contents and writes nothing itself. The level ranges in the titles are plain
// text and must be changed by hand along with the plan.
std::vector<DesignedFile> designedFiles(const DesignedCatalogue& catalogue) {
    return {
        {"world0.txt", designedListText(catalogue.world0, "World 0, \"Evolution\": levels 1-145, played through the sub-world lists.")},
        {"world1.txt", designedListText(catalogue.world1, "World 1, \"Career\": levels 1-91 with their time and move limits.")},
        {"editor.txt", designedListText(catalogue.editor, "The level editor's sorted layouts, entries 1-46.")},
    };
}

}  // namespace shunter::design
