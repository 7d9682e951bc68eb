#include "engine/physics/PairFinder.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// Testing every box of one side against every box of the other costs about a box test each; a grid costs
// about this many box tests per box on either side (hashing cells, walking them), so below it testing all
// is cheaper. A class of at most this many boxes is paired within itself by testing all as well.
constexpr uint64_t GridCostPerBox = 24;
constexpr uint32_t SmallClass = 48;
// Boxes tested side by side in one go against another, and blocks of them whose answers are looked at together
// (most blocks touch nothing, and asking whether any lane touched costs more than the tests).
constexpr size_t Lanes = 8;
constexpr size_t BlocksAtOnce = 4;
constexpr size_t Stride = Lanes * BlocksAtOnce;
static_assert(Stride <= 32, "the lanes of a stride make one 32-bit mask");

// Every box of `few` against the boxes whose sides (min x, y, z, max x, y, z) stand in `sides`, `padded` of
// them in whole strides, a block at once; the pairs that touch are appended as (many id, few id), in the order
// of the many. The processor's own version where it has wide vectors (below) makes the same comparisons, so
// gives the same answers.
#if defined(__x86_64__) && defined(__GNUC__)
#define DEEPHAUL_WIDE_SIDES 1
__attribute__((target("default")))
#endif
void TestAgainstSides(const DenseCellPairs::Box* few, uint32_t fewCount, const float* const sides[6], size_t padded,
                      const DenseCellPairs::Box* many, std::vector<BroadPhase::Pair>& out) {
    // Written out without helpers: a function passing these vectors would change its calling convention
    // between the builds.
    using Floats = float __attribute__((vector_size(Lanes * sizeof(float))));
    using Ints = int32_t __attribute__((vector_size(Lanes * sizeof(int32_t))));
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
        for (size_t at = 0; at < padded; at += Stride) {
            Ints touch[BlocksAtOnce];
            for (size_t block = 0; block < BlocksAtOnce; ++block) {
                const size_t first = at + block * Lanes;
                Floats minX, minY, minZ, maxX, maxY, maxZ;
                std::memcpy(&minX, minXs + first, sizeof(Floats));
                std::memcpy(&minY, minYs + first, sizeof(Floats));
                std::memcpy(&minZ, minZs + first, sizeof(Floats));
                std::memcpy(&maxX, maxXs + first, sizeof(Floats));
                std::memcpy(&maxY, maxYs + first, sizeof(Floats));
                std::memcpy(&maxZ, maxZs + first, sizeof(Floats));
                touch[block] = (minX <= highX) & (lowX <= maxX) & (minY <= highY) & (lowY <= maxY) & (minZ <= highZ) &
                               (lowZ <= maxZ);
            }
            Ints anyBlock = touch[0];
            for (size_t block = 1; block < BlocksAtOnce; ++block)
                anyBlock |= touch[block];
            uint64_t words[sizeof(Ints) / sizeof(uint64_t)];
            std::memcpy(words, &anyBlock, sizeof(words));
            uint64_t any = 0;
            for (const uint64_t word : words)
                any |= word;
            if (any == 0) continue;
            for (size_t block = 0; block < BlocksAtOnce; ++block) {
                for (size_t lane = 0; lane < Lanes; ++lane) {
                    if (touch[block][lane] != 0) out.push_back({many[at + block * Lanes + lane].id, few[f].id});
                }
            }
        }
    }
}

#ifdef DEEPHAUL_WIDE_SIDES
// The same tests with the processor's 8-wide vectors, each block's answer taken as a mask of lanes at once, so a
// stride that touches nothing costs one test of a number.
__attribute__((target("avx2"))) void TestAgainstSides(const DenseCellPairs::Box* few, uint32_t fewCount,
                                                       const float* const sides[6], size_t padded,
                                                       const DenseCellPairs::Box* many,
                                                       std::vector<BroadPhase::Pair>& out) {
    const float* const minXs = sides[0];
    const float* const minYs = sides[1];
    const float* const minZs = sides[2];
    const float* const maxXs = sides[3];
    const float* const maxYs = sides[4];
    const float* const maxZs = sides[5];
    for (uint32_t f = 0; f < fewCount; ++f) {
        const Bounds& box = few[f].bounds;
        const __m256 lowX = _mm256_set1_ps(box.min.x), lowY = _mm256_set1_ps(box.min.y),
                     lowZ = _mm256_set1_ps(box.min.z);
        const __m256 highX = _mm256_set1_ps(box.max.x), highY = _mm256_set1_ps(box.max.y),
                     highZ = _mm256_set1_ps(box.max.z);
        for (size_t at = 0; at < padded; at += Stride) {
            uint32_t touching = 0;
            for (size_t block = 0; block < BlocksAtOnce; ++block) {
                const size_t first = at + block * Lanes;
                const __m256 x = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(minXs + first), highX, _CMP_LE_OQ),
                                               _mm256_cmp_ps(lowX, _mm256_loadu_ps(maxXs + first), _CMP_LE_OQ));
                const __m256 y = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(minYs + first), highY, _CMP_LE_OQ),
                                               _mm256_cmp_ps(lowY, _mm256_loadu_ps(maxYs + first), _CMP_LE_OQ));
                const __m256 z = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(minZs + first), highZ, _CMP_LE_OQ),
                                               _mm256_cmp_ps(lowZ, _mm256_loadu_ps(maxZs + first), _CMP_LE_OQ));
                const auto lanes = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_and_ps(_mm256_and_ps(x, y), z)));
                touching |= lanes << (block * Lanes);
            }
            for (; touching != 0; touching &= touching - 1)
                out.push_back({many[at + static_cast<size_t>(__builtin_ctz(touching))].id, few[f].id});
        }
    }
}
#endif

} // namespace

void PairFinder::Begin() {
    for (ClassBoxes& boxes : _classes)
        boxes.count = 0;
}

void PairFinder::Grow(ClassBoxes& boxes) {
    boxes.room.resize(std::max<size_t>(64, 2 * boxes.room.size()));
    boxes.roomSize = static_cast<uint32_t>(boxes.room.size());
}

void PairFinder::FindPairs(const Meets& meets, std::vector<BroadPhase::Pair>& out) {
    _sidesOf = nullptr;
    _present.clear();
    for (int c = 0; c < ClassCount; ++c) {
        if (_classes[static_cast<size_t>(c)].count != 0) _present.push_back(static_cast<uint8_t>(c));
    }
    for (size_t i = 0; i < _present.size(); ++i) {
        const ClassBoxes& a = _classes[_present[i]];
        for (size_t j = i; j < _present.size(); ++j) {
            if (!meets[_present[i]][_present[j]]) continue;
            if (i == j) {
                SelfPairs(a.room.data(), a.count, out);
            } else {
                const ClassBoxes& b = _classes[_present[j]];
                CrossPairs(a.room.data(), a.count, b.room.data(), b.count, out);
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
    // The many boxes' sides in arrays of their own, padded to whole strides with boxes that touch nothing, so one
    // box is tested against a block of them at once. A crowd met by several small classes is laid out once.
    if (many != _sidesOf || manyCount != _sidesCount) {
        const size_t padded = (manyCount + Stride - 1) / Stride * Stride;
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
