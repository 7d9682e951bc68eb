#include "engine/physics/PairFinder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Testing every box of one side against every box of the other costs about a box test each; a grid costs
// about this many box tests per box on either side (hashing cells, walking them), so below it testing all
// is cheaper. A class of at most this many boxes is paired within itself by testing all as well.
constexpr uint64_t GridCostPerBox = 24;
constexpr uint32_t SmallClass = 48;
// Boxes tested side by side in one go against another.
constexpr size_t Lanes = 8;

// Every box of `few` against the boxes whose sides (min x, y, z, max x, y, z) stand in `sides`, `padded` of
// them in whole blocks, a block at once; the pairs that touch are appended as (many id, few id). Built for the
// processor's widest vectors where it has them: the same comparisons, so the same answers.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void TestAgainstSides(const DenseCellPairs::Box* few, uint32_t fewCount, const float* const sides[6], size_t padded,
                      const DenseCellPairs::Box* many, std::vector<BroadPhase::Pair>& out) {
    // Written out without helpers: a function passing these vectors would change its calling convention
    // between the builds.
    using Floats = float __attribute__((vector_size(Lanes * sizeof(float))));
    const float* const minXs = sides[0];
    const float* const minYs = sides[1];
    const float* const minZs = sides[2];
    const float* const maxXs = sides[3];
    const float* const maxYs = sides[4];
    const float* const maxZs = sides[5];
    for (uint32_t f = 0; f < fewCount; ++f) {
        const Bounds& box = few[f].bounds;
        const Floats lowX = Floats{} + box.min.x, lowY = Floats{} + box.min.y, lowZ = Floats{} + box.min.z;
        const Floats highX = Floats{} + box.max.x, highY = Floats{} + box.max.y, highZ = Floats{} + box.max.z;
        for (size_t at = 0; at < padded; at += Lanes) {
            Floats minX, minY, minZ, maxX, maxY, maxZ;
            std::memcpy(&minX, minXs + at, sizeof(Floats));
            std::memcpy(&minY, minYs + at, sizeof(Floats));
            std::memcpy(&minZ, minZs + at, sizeof(Floats));
            std::memcpy(&maxX, maxXs + at, sizeof(Floats));
            std::memcpy(&maxY, maxYs + at, sizeof(Floats));
            std::memcpy(&maxZ, maxZs + at, sizeof(Floats));
            const auto touch = (minX <= highX) & (lowX <= maxX) & (minY <= highY) & (lowY <= maxY) & (minZ <= highZ) &
                               (lowZ <= maxZ);
            uint64_t words[sizeof(touch) / sizeof(uint64_t)];
            std::memcpy(words, &touch, sizeof(words));
            uint64_t any = 0;
            for (const uint64_t word : words)
                any |= word;
            if (any == 0) continue;
            for (size_t lane = 0; lane < Lanes; ++lane) {
                if (touch[lane] != 0) out.push_back({many[at + lane].id, few[f].id});
            }
        }
    }
}

} // namespace

void PairFinder::Begin(size_t most) {
    if (_added.size() < most) {
        _added.resize(most);
        _classOf.resize(most);
    }
    _addedCount = 0;
}

void PairFinder::FindPairs(const Meets& meets, std::vector<BroadPhase::Pair>& out) {
    _sidesOf = nullptr;
    // A counting sort by class keeps each class's boxes side by side, in the order they were added.
    std::array<uint32_t, ClassCount> counts{};
    for (size_t i = 0; i < _addedCount; ++i)
        ++counts[_classOf[i]];
    _start[0] = 0;
    for (int c = 0; c < ClassCount; ++c)
        _start[c + 1] = _start[c] + counts[c];
    std::array<uint32_t, ClassCount> fill{};
    _sorted.resize(_addedCount);
    for (size_t i = 0; i < _addedCount; ++i) {
        const uint8_t boxClass = _classOf[i];
        _sorted[_start[boxClass] + fill[boxClass]++] = _added[i];
    }

    _present.clear();
    for (int c = 0; c < ClassCount; ++c) {
        if (counts[c] != 0) _present.push_back(static_cast<uint8_t>(c));
    }
    for (size_t i = 0; i < _present.size(); ++i) {
        const uint8_t a = _present[i];
        const Box* boxesA = _sorted.data() + _start[a];
        for (size_t j = i; j < _present.size(); ++j) {
            const uint8_t b = _present[j];
            if (!meets[a][b]) continue;
            if (a == b) {
                SelfPairs(boxesA, counts[a], out);
            } else {
                CrossPairs(boxesA, counts[a], _sorted.data() + _start[b], counts[b], out);
            }
        }
    }
}

void PairFinder::SelfPairs(const Box* boxes, uint32_t count, std::vector<BroadPhase::Pair>& out) {
    if (count <= SmallClass) {
        for (uint32_t i = 0; i < count; ++i) {
            for (uint32_t j = i + 1; j < count; ++j) {
                if (boxes[i].bounds.Intersects(boxes[j].bounds)) out.push_back({boxes[i].id, boxes[j].id});
            }
        }
        return;
    }
    if (_cellSizeSetting == 0.0f && _dense.Find(boxes, count, nullptr, 0, out)) return;
    BuildGrid(boxes, count);
    const size_t first = out.size();
    _grid.FindPairs(out);
    // The grid knows the boxes by their place in the class; the caller by its ids.
    for (size_t k = first; k < out.size(); ++k)
        out[k] = {boxes[out[k].a].id, boxes[out[k].b].id};
}

void PairFinder::CrossPairs(const Box* a, uint32_t countA, const Box* b, uint32_t countB,
                            std::vector<BroadPhase::Pair>& out) {
    if (std::max(countA, countB) < SmallClass) {
        // Both small: testing every two costs less than laying either out.
        for (uint32_t i = 0; i < countA; ++i) {
            for (uint32_t j = 0; j < countB; ++j) {
                if (a[i].bounds.Intersects(b[j].bounds)) out.push_back({a[i].id, b[j].id});
            }
        }
        return;
    }
    if (static_cast<uint64_t>(countA) * countB <= GridCostPerBox * (countA + countB)) {
        const bool manyOnA = countA >= countB;
        TestFewAgainstMany(manyOnA ? b : a, manyOnA ? countB : countA, manyOnA ? a : b, manyOnA ? countA : countB,
                           out);
        return;
    }
    if (_cellSizeSetting == 0.0f && _dense.Find(a, countA, b, countB, out)) return;
    // The hashed grid holds the smaller side; each box of the larger asks it.
    const bool gridOnA = countA <= countB;
    const Box* held = gridOnA ? a : b;
    const Box* asking = gridOnA ? b : a;
    const uint32_t askingCount = gridOnA ? countB : countA;
    BuildGrid(held, gridOnA ? countA : countB);
    for (uint32_t i = 0; i < askingCount; ++i) {
        _hits.clear();
        _grid.Query(asking[i].bounds, _hits);
        for (const uint32_t hit : _hits)
            out.push_back({held[hit].id, asking[i].id});
    }
}

void PairFinder::TestFewAgainstMany(const Box* few, uint32_t fewCount, const Box* many, uint32_t manyCount,
                                    std::vector<BroadPhase::Pair>& out) {
    // The many boxes' sides in arrays of their own, padded to whole blocks with boxes that touch nothing, so one
    // box is tested against a block of them at once. A crowd met by several small classes is laid out once.
    if (many != _sidesOf || manyCount != _sidesCount) {
        const size_t padded = (manyCount + Lanes - 1) / Lanes * Lanes;
        for (std::vector<float>* side : {&_minX, &_minY, &_minZ, &_maxX, &_maxY, &_maxZ})
            side->resize(padded);
        for (size_t pad = manyCount; pad < padded; ++pad) {
            _minX[pad] = _minY[pad] = _minZ[pad] = std::numeric_limits<float>::infinity();
            _maxX[pad] = _maxY[pad] = _maxZ[pad] = -std::numeric_limits<float>::infinity();
        }
        for (uint32_t i = 0; i < manyCount; ++i) {
            const Bounds& bounds = many[i].bounds;
            _minX[i] = bounds.min.x;
            _minY[i] = bounds.min.y;
            _minZ[i] = bounds.min.z;
            _maxX[i] = bounds.max.x;
            _maxY[i] = bounds.max.y;
            _maxZ[i] = bounds.max.z;
        }
        _sidesOf = many;
        _sidesCount = manyCount;
    }
    const float* const sides[6] = {_minX.data(), _minY.data(), _minZ.data(), _maxX.data(), _maxY.data(), _maxZ.data()};
    TestAgainstSides(few, fewCount, sides, _minX.size(), many, out);
}

void PairFinder::BuildGrid(const Box* boxes, uint32_t count) {
    _grid.Begin(_cellSizeSetting > 0.0f ? _cellSizeSetting
                                        : BroadPhase::CellSizeFor(
                                              count, [boxes](size_t i) -> const Bounds& { return boxes[i].bounds; },
                                              _sizeSamples));
    for (uint32_t i = 0; i < count; ++i)
        _grid.Add(i, boxes[i].bounds, true);
    _grid.Finish();
}

} // namespace engine
