#include "engine/physics/PairFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using engine::Bounds;
using engine::PairFinder;
using engine::Vector3;
using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

struct Item {
    Bounds bounds;
    uint32_t boxClass;
};

// A scene of boxes in a few classes; `meets` lists the class pairs wanted (each way round).
struct Scenario {
    const char* name;
    std::vector<int> counts; // boxes per class, classes 0, 1, ...
    std::vector<std::pair<int, int>> meets;
    float spread;  // boxes lie in [-spread, spread] on x and z
    float minSize; // sizes are log-uniform in [minSize, maxSize]
    float maxSize;
    bool planar;  // every box centred on y = 0 at whole units (cell boundaries)
    bool hugeBox; // one more box of class 1, a million units across
    float offset = 0.0f; // added to every centre on x and z, where floats are coarse
    // The first class made group after group, each group's centres within a tenth of the spread of its own
    // centre (fish of one group are made together); 0 for no groups.
    int groups = 0;
    bool someNotANumber = false; // every 37th box of the first class has a side that is not a number
};

std::vector<Item> MakeItems(const Scenario& s, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> position(-s.spread, s.spread);
    std::uniform_real_distribution<float> logSize(std::log(s.minSize), std::log(s.maxSize));
    std::vector<Item> items;
    Vector3 groupCenter(0.0f);
    for (size_t c = 0; c < s.counts.size(); ++c) {
        for (int i = 0; i < s.counts[c]; ++i) {
            Vector3 center(position(rng), s.planar ? 0.0f : position(rng), position(rng));
            if (c == 0 && s.groups > 0) {
                if (i % (s.counts[0] / s.groups + 1) == 0) groupCenter = center;
                center = groupCenter + center * 0.1f;
            }
            if (s.planar) center = glm::round(center);
            center += Vector3(s.offset, 0.0f, s.offset);
            const Vector3 half(std::exp(logSize(rng)) * 0.5f, std::exp(logSize(rng)) * 0.5f,
                               std::exp(logSize(rng)) * 0.5f);
            items.push_back({Bounds::FromCenterExtents(center, half), static_cast<uint32_t>(c)});
            if (c == 0 && s.someNotANumber && i % 37 == 0) items.back().bounds.min.y = std::nanf("");
        }
    }
    return items;
}

PairFinder::Meets MeetsOf(const Scenario& s) {
    PairFinder::Meets meets{};
    for (const auto& [a, b] : s.meets)
        meets[static_cast<size_t>(a)][static_cast<size_t>(b)] = meets[static_cast<size_t>(b)][static_cast<size_t>(a)] =
            true;
    return meets;
}

PairSet BruteForcePairs(const std::vector<Item>& items, const PairFinder::Meets& meets) {
    PairSet pairs;
    for (uint32_t i = 0; i < items.size(); ++i) {
        for (uint32_t j = i + 1; j < items.size(); ++j) {
            if (meets[items[i].boxClass][items[j].boxClass] && items[i].bounds.Intersects(items[j].bounds))
                pairs.insert({i, j});
        }
    }
    return pairs;
}

// The pairs `finder` finds among `items`, as (lower, higher) index, failing when one is reported twice.
PairSet FoundPairs(PairFinder& finder, const std::vector<Item>& items, const PairFinder::Meets& meets) {
    finder.Begin();
    for (uint32_t i = 0; i < items.size(); ++i)
        finder.Add(i, items[i].bounds, items[i].boxClass);
    std::vector<engine::BroadPhase::Pair> found;
    finder.FindPairs(meets, found);
    PairSet unique;
    for (const auto& p : found)
        unique.insert({std::min(p.a, p.b), std::max(p.a, p.b)});
    EXPECT_EQ(unique.size(), found.size()) << "a pair was reported twice";
    return unique;
}

// The items with every third one of each class given as a sphere around its centre, reaching its half size on x;
// one sphere in eleven is not finite (its centre or radius not a number, or endless) and must touch nothing.
struct SphereScene {
    std::vector<Item> items; // as the brute force sees them: a sphere as its box, one not finite as touching nothing
    std::vector<PairFinder::Sphere> spheres; // by index; unused for boxes
    std::vector<bool> sphere;
};

SphereScene WithSpheres(const std::vector<Item>& boxes) {
    const float notFinite[] = {std::nanf(""), std::numeric_limits<float>::infinity()};
    SphereScene scene{boxes, std::vector<PairFinder::Sphere>(boxes.size()), std::vector<bool>(boxes.size())};
    for (size_t i = 0; i < boxes.size(); i += 3) {
        PairFinder::Sphere& sphere = scene.spheres[i];
        sphere = {boxes[i].bounds.Center(), boxes[i].bounds.Extents().x};
        const size_t made = i / 3;
        if (made % 11 == 5) {
            const float odd = notFinite[made % 2];
            (made % 4 == 1 ? sphere.radius : sphere.center[static_cast<int>(made % 3)]) = odd;
            scene.items[i].bounds = {Vector3(std::nanf("")), Vector3(std::nanf(""))};
        } else {
            scene.items[i].bounds = {sphere.center - sphere.radius, sphere.center + sphere.radius};
        }
        scene.sphere[i] = true;
    }
    return scene;
}

// The pairs `finder` finds in `scene`, its spheres added through a cursor in the order of the items (the boxes
// between them), as FoundPairs gives them.
PairSet FoundPairs(PairFinder& finder, const SphereScene& scene, const PairFinder::Meets& meets) {
    finder.Begin();
    PairFinder::SphereCursor cursor;
    for (uint32_t i = 0; i < scene.items.size(); ++i) {
        if (scene.sphere[i]) {
            finder.AddSphere(cursor, i, scene.items[i].boxClass);
        } else {
            finder.Settle(cursor);
            finder.Add(i, scene.items[i].bounds, scene.items[i].boxClass);
        }
    }
    finder.Settle(cursor);
    std::vector<engine::BroadPhase::Pair> found;
    finder.FindPairs(meets, scene.spheres.data(), found);
    PairSet unique;
    for (const auto& p : found)
        unique.insert({std::min(p.a, p.b), std::max(p.a, p.b)});
    EXPECT_EQ(unique.size(), found.size()) << "a pair was reported twice";
    return unique;
}

// Each scenario sends the finder down one of its ways: box against box, the plain-array grid, or the hashed
// grid it falls back to when boxes are too sparse or one is huge.
const Scenario Scenarios[] = {
    {"a crowd meeting only a few others", {800, 5}, {{0, 1}}, 40, 0.5f, 2.0f, false, false},
    {"two even crowds and one within itself", {600, 300}, {{0, 1}, {1, 1}}, 25, 0.3f, 3.0f, false, false},
    {"planar crowds on cell boundaries", {500, 200}, {{0, 1}, {0, 0}}, 20, 1.0f, 1.0f, true, false},
    {"crowds touching on whole units far from the origin", {500, 200}, {{0, 1}}, 20, 1.0f, 1.0f, true, false, 1e5f},
    {"a crowd of small boxes meeting a few large ones", {900, 60}, {{0, 1}}, 60, 0.2f, 1.0f, false, false},
    {"a sparse sea", {300, 300}, {{0, 1}, {1, 1}}, 5000, 0.5f, 2.0f, false, false},
    {"a huge box among small ones", {400, 80}, {{0, 1}, {1, 1}}, 30, 0.5f, 2.0f, false, true},
    {"sizes over six orders", {250, 250}, {{0, 1}, {0, 0}}, 200, 0.01f, 10000.0f, false, false},
    {"small classes meeting each other and a crowd",
     {6, 4, 701, 9},
     {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {0, 3}},
     30,
     0.5f,
     6.0f,
     false,
     false},
    {"classes that meet nothing", {300, 300}, {}, 10, 0.5f, 2.0f, false, false},
    {"small classes within themselves and each other", {30, 7}, {{0, 0}, {0, 1}, {1, 1}}, 6, 0.5f, 3.0f, false, false},
    {"a crowd in groups meeting a few", {1500, 8}, {{0, 1}}, 100, 0.5f, 12.0f, false, false, 0.0f, 24, true},
    {"groups touching a few on whole units", {700, 20}, {{0, 1}}, 60, 1.0f, 1.0f, true, false, 0.0f, 20},
};

TEST(PairFinder, FindsEveryTouchingPairOfMeetingClassesOnce) {
    PairFinder finder; // reused across scenarios: its kept buffers must not leak between steps
    for (const Scenario& s : Scenarios) {
        SCOPED_TRACE(s.name);
        const PairFinder::Meets meets = MeetsOf(s);
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            std::vector<Item> items = MakeItems(s, seed);
            if (s.hugeBox) items.push_back({Bounds::FromCenterExtents(Vector3(0.0f), Vector3(1e6f)), 1});
            EXPECT_EQ(FoundPairs(finder, items, meets), BruteForcePairs(items, meets));
        }
    }
}

TEST(PairFinder, SpheresAmongBoxesArePairedByTheBoxAroundThem) {
    PairFinder finder;
    for (const Scenario& s : Scenarios) {
        SCOPED_TRACE(s.name);
        const PairFinder::Meets meets = MeetsOf(s);
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            const SphereScene scene = WithSpheres(MakeItems(s, seed));
            EXPECT_EQ(FoundPairs(finder, scene, meets), BruteForcePairs(scene.items, meets));
        }
    }
}

TEST(PairFinder, BoxesTouchingACrowdOnlyOnItsOuterFacesArePaired) {
    // A cube of 4 x 4 x 4 unit boxes made row by row, and for each of its six faces a box outside it that
    // only touches that face: each meets the crowd's outermost boxes exactly on their sides. Once as it is, once
    // with the second layer's boxes (the back half of the first 32) not a number on one side.
    for (const bool secondLayerNotANumber : {false, true}) {
        SCOPED_TRACE(secondLayerNotANumber ? "second layer not a number" : "whole");
        std::vector<Item> items;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                for (int z = 0; z < 4; ++z)
                    items.push_back({{Vector3(x, y, z), Vector3(x + 1, y + 1, z + 1)}, 0});
            }
        }
        if (secondLayerNotANumber) {
            for (size_t i = 16; i < 32; ++i)
                items[i].bounds.min.y = std::nanf("");
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (const float face : {0.0f, 4.0f}) {
                Bounds outside{Vector3(1.0f), Vector3(2.0f)};
                outside.min[axis] = face == 0.0f ? -1.0f : 4.0f;
                outside.max[axis] = face == 0.0f ? 0.0f : 5.0f;
                items.push_back({outside, 1});
            }
        }
        PairFinder::Meets meets{};
        meets[0][1] = meets[1][0] = true;
        PairFinder finder;
        EXPECT_EQ(FoundPairs(finder, items, meets), BruteForcePairs(items, meets));
    }
}

} // namespace

TEST(PairFinder, BoxesAClassHeldTheStepBeforeAreNotPaired) {
    // Two small classes; the first holds eleven boxes on top of the second's box, then three far away: what its
    // room still holds of the eleven must touch nothing. Then the first class is once the larger, once the smaller.
    for (const int second : {1, 5}) {
        SCOPED_TRACE(second);
        PairFinder::Meets meets{};
        meets[0][1] = meets[1][0] = true;
        const Bounds here{Vector3(0.0f), Vector3(1.0f)};
        const Bounds far{Vector3(50.0f), Vector3(51.0f)};
        std::vector<Item> near(11, Item{here, 0});
        std::vector<Item> away(3, Item{far, 0});
        for (int i = 0; i < second; ++i) {
            near.push_back({here, 1});
            away.push_back({here, 1});
        }
        PairFinder finder;
        EXPECT_EQ(FoundPairs(finder, near, meets), BruteForcePairs(near, meets));
        EXPECT_EQ(FoundPairs(finder, away, meets), PairSet{});
    }
}
