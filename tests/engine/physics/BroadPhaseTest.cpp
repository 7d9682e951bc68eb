/*
 * Compares the broad phase with a brute-force check over random boxes whose sizes, spacing and
 * cell size vary by scenario. Each build runs Begin, one Add per item and Finish, and only then
 * are pairs or single boxes asked for. The same phase object serves build after build, so
 * leftovers from an earlier one would show up as wrong results.
 */
#include "engine/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using engine::Bounds;
using engine::BroadPhase;
using engine::Vector3;
using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// A pair counts only when at least one of its two items has `queries` set.
struct Item {
    Bounds bounds;
    bool queries;
};

struct Scenario {
    const char* name;
    int count;
    float spread;  // items lie in [-spread, spread] on x and z
    float minSize; // sizes are log-uniform in [minSize, maxSize]
    float maxSize;
    bool planar;      // every box centred on y = 0, positions on whole units (cell boundaries)
    float queryShare; // share of items that query
    float cellSize;
};

// The same items go to the broad phase and to the brute force, so the checks do not depend on the
// exact numbers drawn. C++ leaves the order of draws within one argument list open, and a seed may
// give other boxes on another compiler.
std::vector<Item> MakeItems(const Scenario& s, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> position(-s.spread, s.spread);
    // Drawing the logarithm gives each power of ten an equal share of the sizes. With both limits
    // at 1 it draws 0, and exp(0) is exactly 1.
    std::uniform_real_distribution<float> logSize(std::log(s.minSize), std::log(s.maxSize));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Item> items;
    for (int i = 0; i < s.count; ++i) {
        Vector3 center(position(rng), s.planar ? 0.0f : position(rng), position(rng));
        // Whole centres with unit sizes put the faces on half units: boxes at 3 and 4 share the
        // face at 3.5 exactly.
        if (s.planar) center = glm::round(center);
        const Vector3 half(std::exp(logSize(rng)) * 0.5f, std::exp(logSize(rng)) * 0.5f, std::exp(logSize(rng)) * 0.5f);
        items.push_back({Bounds::FromCenterExtents(center, half), unit(rng) < s.queryShare});
    }
    return items;
}

// With j above i each pair is tested once and stored lower index first, the form the found pairs
// are brought into before comparing.
PairSet BruteForcePairs(const std::vector<Item>& items) {
    PairSet pairs;
    for (uint32_t i = 0; i < items.size(); ++i) {
        for (uint32_t j = i + 1; j < items.size(); ++j) {
            if ((items[i].queries || items[j].queries) && items[i].bounds.Intersects(items[j].bounds)) {
                pairs.insert({i, j});
            }
        }
    }
    return pairs;
}

const Scenario Scenarios[] = {
    {"even small boxes", 600, 30, 0.5f, 2.0f, false, 0.3f, 2.0f},
    {"sizes over six orders", 500, 200, 0.01f, 10000.0f, false, 0.5f, 1.0f},
    {"planar on cell boundaries", 500, 20, 1.0f, 1.0f, true, 0.5f, 1.0f},
    {"everyone queries", 300, 10, 0.2f, 3.0f, false, 1.0f, 0.5f},
    {"nobody queries", 300, 10, 0.2f, 3.0f, false, 0.0f, 0.5f},
    {"boxes far beyond the coarsest cells", 200, 50, 1.0f, 1e9f, false, 0.5f, 0.01f},
};

TEST(BroadPhase, FindsEveryOverlappingPairOnce) {
    BroadPhase phase; // reused across scenarios: its kept buffers must not leak between builds
    for (const Scenario& s : Scenarios) {
        SCOPED_TRACE(s.name);
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const std::vector<Item> items = MakeItems(s, seed);
            phase.Begin(s.cellSize);
            for (uint32_t i = 0; i < items.size(); ++i)
                phase.Add(i, items[i].bounds, items[i].queries);
            phase.Finish();
            std::vector<BroadPhase::Pair> found;
            // Pairs may come in any order and either way round, so they are put lower index first
            // into a set. The set drops repeats, which is why its size is compared with the raw
            // count.
            phase.FindPairs(found);
            PairSet unique;
            for (const auto& p : found)
                unique.insert({std::min(p.a, p.b), std::max(p.a, p.b)});
            EXPECT_EQ(unique.size(), found.size()) << "a pair was reported twice";
            EXPECT_EQ(unique, BruteForcePairs(items));
        }
    }
}

TEST(BroadPhase, QueryFindsEveryOverlappingBoxOnce) {
    BroadPhase phase;
    for (const Scenario& s : Scenarios) {
        SCOPED_TRACE(s.name);
        const std::vector<Item> items = MakeItems(s, 11);
        phase.Begin(s.cellSize);
        for (uint32_t i = 0; i < items.size(); ++i)
            phase.Add(i, items[i].bounds, items[i].queries);
        phase.Finish();
        // Queries of each item's own box, and a few much larger and smaller ones.
        std::vector<Bounds> queries;
        // Every seventh box keeps the number of brute-force passes down: 600 items give 86 such
        // queries.
        for (size_t i = 0; i < items.size(); i += 7)
            queries.push_back(items[i].bounds);
        queries.push_back(Bounds::FromCenterExtents(Vector3(0.0f), Vector3(s.spread * 0.5f)));
        queries.push_back(Bounds::FromCenterExtents(Vector3(1.0f), Vector3(1e-3f)));
        // Larger than the biggest box of any scenario, so it must return every item.
        queries.push_back(Bounds::FromCenterExtents(Vector3(0.0f), Vector3(1e12f)));
        for (const Bounds& query : queries) {
            std::vector<uint32_t> found;
            phase.Query(query, found);
            std::vector<uint32_t> expected;
            for (uint32_t i = 0; i < items.size(); ++i) {
                // Unlike FindPairs, a query must also return items added with `queries` false.
                if (items[i].bounds.Intersects(query)) expected.push_back(i);
            }
            // Sorting removes the order of discovery but keeps repeats, so a box reported twice
            // makes the lists differ.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected);
        }
    }
}

TEST(BroadPhase, EmptyAndNonFiniteBoxesAreHarmless) {
    BroadPhase phase;
    phase.Begin(0.0f); // a bad cell size falls back to a sane one
    // Finishing a build with no items must still leave the phase ready to be asked for pairs.
    phase.Finish();
    std::vector<BroadPhase::Pair> pairs;
    phase.FindPairs(pairs);
    EXPECT_TRUE(pairs.empty());

    const float nan = std::nanf("");
    phase.Begin(1.0f);
    // Comparisons with NaN are false, so this box overlaps nothing even though it queries.
    phase.Add(0, Bounds{Vector3(nan), Vector3(nan)}, true);
    phase.Add(1, Bounds::FromCenterExtents(Vector3(0.0f), Vector3(1.0f)), true);
    // Spans -0.5 to 1.5 on each axis and overlaps item 1, which spans -1 to 1. This item does not
    // query, but item 1 does, so the pair counts.
    phase.Add(2, Bounds::FromCenterExtents(Vector3(0.5f), Vector3(1.0f)), false);
    phase.Finish();
    phase.FindPairs(pairs);
    // Has to be fatal, since the lines below read the first element.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(std::min(pairs[0].a, pairs[0].b), 1u);
    EXPECT_EQ(std::max(pairs[0].a, pairs[0].b), 2u);
}

} // namespace
