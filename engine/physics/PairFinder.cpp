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
constexpr size_t BlocksAtOnce = 4; // the loops over the blocks are unrolled by this number
constexpr size_t Stride = Lanes * BlocksAtOnce;
static_assert(Stride <= 32, "the lanes of a stride make one 32-bit mask");
// The many boxes are met a tile of strides at a time by every few box in turn, so that a tile's sides are read
// from memory once however many few boxes there are: 1,024 boxes, whose sides take 24 KB.
constexpr size_t TileStrides = 32;
static_assert(TileStrides % Lanes == 0, "a tile holds whole blocks of strides");
constexpr float Endless = std::numeric_limits<float>::infinity();

// A class's boxes as the few-against-many test reads them: six runs of sides (min x, y, z, max x, y, z) and the
// ids, by place.
struct SideRuns {
    const float* side[6];
    const uint32_t* ids;
};

// True when the box at `at` of `few` touches the box around stride `stride` of the many, whose sides stand in
// `strideSides`: when it does not, no box of the stride can touch it.
[[gnu::always_inline]] inline bool TouchesStride(const SideRuns& few, uint32_t at, const float* const strideSides[6],
                                                 size_t stride) {
    return (strideSides[0][stride] <= few.side[3][at]) & (few.side[0][at] <= strideSides[3][stride]) &
           (strideSides[1][stride] <= few.side[4][at]) & (few.side[1][at] <= strideSides[4][stride]) &
           (strideSides[2][stride] <= few.side[5][at]) & (few.side[2][at] <= strideSides[5][stride]);
}

// Every box of `few` against the boxes of `many`, `padded` of them in whole strides, a block at once, passing
// over the strides whose surrounding box (in `strideSides`, padded to whole lanes) it does not touch; the pairs
// that touch are appended as (many id, few id), tile by tile of the many, within a tile few box by few box, each
// in the order of the many. The processor's own version where it has wide vectors (below) makes the same
// comparisons in the same order, so gives the same answers.
#if defined(__x86_64__) && defined(__GNUC__)
#define DEEPHAUL_WIDE_SIDES 1
__attribute__((target("default")))
#endif
void TestAgainstSides(const SideRuns& few, uint32_t fewCount, const SideRuns& many, size_t padded,
                      const float* const strideSides[6], std::vector<BroadPhase::Pair>& out) {
    // Written out without helpers: a function passing these vectors would change its calling convention
    // between the builds.
    using Floats = float __attribute__((vector_size(Lanes * sizeof(float))));
    using Ints = int32_t __attribute__((vector_size(Lanes * sizeof(int32_t))));
    const float* const minXs = many.side[0];
    const float* const minYs = many.side[1];
    const float* const minZs = many.side[2];
    const float* const maxXs = many.side[3];
    const float* const maxYs = many.side[4];
    const float* const maxZs = many.side[5];
    for (size_t tile = 0; tile < padded; tile += TileStrides * Stride) {
        const size_t tileEnd = std::min(padded, tile + TileStrides * Stride);
        for (uint32_t f = 0; f < fewCount; ++f) {
            const Floats lowX = Floats{} + few.side[0][f], lowY = Floats{} + few.side[1][f],
                         lowZ = Floats{} + few.side[2][f];
            const Floats highX = Floats{} + few.side[3][f], highY = Floats{} + few.side[4][f],
                         highZ = Floats{} + few.side[5][f];
            for (size_t at = tile; at < tileEnd; at += Stride) {
                if (!TouchesStride(few, f, strideSides, at / Stride)) continue;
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
                    touch[block] = (minX <= highX) & (lowX <= maxX) & (minY <= highY) & (lowY <= maxY) &
                                   (minZ <= highZ) & (lowZ <= maxZ);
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
                        if (touch[block][lane] != 0) out.push_back({many.ids[at + block * Lanes + lane], few.ids[f]});
                    }
                }
            }
        }
    }
}

// Every box of `few` against each of the first `manyCount` boxes of `many`; the pairs that touch are appended as
// (many id, few id), few box by few box, each in the order of the many. For two small classes, where a stride's box
// would save too little to be worth making. The processor's own version where it has wide vectors (below) makes the
// same comparisons, so gives the same answers.
#ifdef DEEPHAUL_WIDE_SIDES
__attribute__((target("default")))
#endif
void TestAgainstLanes(const SideRuns& few, uint32_t fewCount, const SideRuns& many, uint32_t manyCount,
                      std::vector<BroadPhase::Pair>& out) {
    for (uint32_t f = 0; f < fewCount; ++f) {
        for (uint32_t at = 0; at < manyCount; ++at) {
            if ((many.side[0][at] <= few.side[3][f]) & (few.side[0][f] <= many.side[3][at]) &
                (many.side[1][at] <= few.side[4][f]) & (few.side[1][f] <= many.side[4][at]) &
                (many.side[2][at] <= few.side[5][f]) & (few.side[2][f] <= many.side[5][at]))
                out.push_back({many.ids[at], few.ids[f]});
        }
    }
}

#ifdef DEEPHAUL_WIDE_SIDES
// The lanes of eight boxes from `first` on, whose sides stand in `sides`, that touch the box whose sides stand
// broadcast in `box` (min x, y, z, max x, y, z), as a mask.
__attribute__((target("avx2"), always_inline)) inline uint32_t TouchingLanes(const float* const sides[6], size_t first,
                                                                             const __m256 (&box)[6]) {
    const __m256 x = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(sides[0] + first), box[3], _CMP_LE_OQ),
                                   _mm256_cmp_ps(box[0], _mm256_loadu_ps(sides[3] + first), _CMP_LE_OQ));
    const __m256 y = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(sides[1] + first), box[4], _CMP_LE_OQ),
                                   _mm256_cmp_ps(box[1], _mm256_loadu_ps(sides[4] + first), _CMP_LE_OQ));
    const __m256 z = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(sides[2] + first), box[5], _CMP_LE_OQ),
                                   _mm256_cmp_ps(box[2], _mm256_loadu_ps(sides[5] + first), _CMP_LE_OQ));
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_and_ps(_mm256_and_ps(x, y), z)));
}

// The lanes of eight boxes from `first` on, whose sides on one axis stand in `low` and `high`, that reach the
// span from `from` to `to` (broadcast) on that axis, as a mask: the first of TouchingLanes' three tests.
__attribute__((target("avx2"), always_inline)) inline uint32_t SpanLanes(const float* low, const float* high,
                                                                         size_t first, __m256 from, __m256 to) {
    return static_cast<uint32_t>(
        _mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(low + first), to, _CMP_LE_OQ),
                                         _mm256_cmp_ps(from, _mm256_loadu_ps(high + first), _CMP_LE_OQ))));
}

// The same tests with the processor's 8-wide vectors, each block's answer taken as a mask of lanes at once; the
// strides' own boxes are tested eight at a time, so strides that touch nothing cost an eighth of a test each. A
// stride near the box is first tested on the box's thinnest axis alone: where the many lie scattered (their
// strides' boxes are large), most miss there, and a box's answer is the same whichever axis is tested first.
__attribute__((target("avx2"))) void TestAgainstSides(const SideRuns& few, uint32_t fewCount, const SideRuns& many,
                                                      size_t padded, const float* const strideSides[6],
                                                      std::vector<BroadPhase::Pair>& out) {
    const size_t strides = padded / Stride;
    for (size_t tile = 0; tile < strides; tile += TileStrides) {
        const size_t tileEnd = std::min(strides, tile + TileStrides);
        for (uint32_t f = 0; f < fewCount; ++f) {
            const __m256 box[6] = {_mm256_set1_ps(few.side[0][f]), _mm256_set1_ps(few.side[1][f]),
                                   _mm256_set1_ps(few.side[2][f]), _mm256_set1_ps(few.side[3][f]),
                                   _mm256_set1_ps(few.side[4][f]), _mm256_set1_ps(few.side[5][f])};
            size_t thin = 0;
            for (size_t axis = 1; axis < 3; ++axis) {
                if (few.side[axis + 3][f] - few.side[axis][f] < few.side[thin + 3][f] - few.side[thin][f]) thin = axis;
            }
            const float* const thinLows = many.side[thin];
            const float* const thinHighs = many.side[thin + 3];
            // The thin span broadcast on its own, so that the box's sides are never picked at run time and stay in
            // registers.
            const __m256 thinFrom = _mm256_set1_ps(few.side[thin][f]), thinTo = _mm256_set1_ps(few.side[thin + 3][f]);
            for (size_t strideBlock = tile; strideBlock < tileEnd; strideBlock += Lanes) {
                // The padding strides touch nothing, unless a side of the box is endless: they are left out.
                const uint32_t inUse = strides - strideBlock >= Lanes ? 0xffu : (1u << (strides - strideBlock)) - 1u;
                for (uint32_t near = TouchingLanes(strideSides, strideBlock, box) & inUse; near != 0;
                     near &= near - 1) {
                    const size_t at = (strideBlock + static_cast<size_t>(__builtin_ctz(near))) * Stride;
                    uint32_t onThin = 0;
                    #pragma GCC unroll 4
                    for (size_t block = 0; block < BlocksAtOnce; ++block)
                        onThin |= SpanLanes(thinLows, thinHighs, at + block * Lanes, thinFrom, thinTo) << (block * Lanes);
                    if (onThin == 0) continue;
                    uint32_t touching = 0;
                    #pragma GCC unroll 4
                    for (size_t block = 0; block < BlocksAtOnce; ++block)
                        touching |= TouchingLanes(many.side, at + block * Lanes, box) << (block * Lanes);
                    for (; touching != 0; touching &= touching - 1)
                        out.push_back({many.ids[at + static_cast<size_t>(__builtin_ctz(touching))], few.ids[f]});
                }
            }
        }
    }
}

// The same with 8-wide vectors, eight of the many against one few box at a time. The lanes of the last eight past
// the count read what the room holds there (numbers of no box), and their answers are left out.
__attribute__((target("avx2"))) void TestAgainstLanes(const SideRuns& few, uint32_t fewCount, const SideRuns& many,
                                                      uint32_t manyCount, std::vector<BroadPhase::Pair>& out) {
    for (uint32_t f = 0; f < fewCount; ++f) {
        const __m256 box[6] = {_mm256_set1_ps(few.side[0][f]), _mm256_set1_ps(few.side[1][f]),
                               _mm256_set1_ps(few.side[2][f]), _mm256_set1_ps(few.side[3][f]),
                               _mm256_set1_ps(few.side[4][f]), _mm256_set1_ps(few.side[5][f])};
        for (uint32_t at = 0; at < manyCount; at += Lanes) {
            const uint32_t inUse = manyCount - at >= Lanes ? 0xffu : (1u << (manyCount - at)) - 1u;
            for (uint32_t touching = TouchingLanes(many.side, at, box) & inUse; touching != 0;
                 touching &= touching - 1)
                out.push_back({many.ids[at + static_cast<size_t>(__builtin_ctz(touching))], few.ids[f]});
        }
    }
}
#endif

// The box around each of `strides` strides of the sides into `bounds`, six runs (as the sides) of `boundsRoom`. Boxes
// made one after another tend to lie near one another (a group of fish), so the box around a stride is small and most
// few boxes pass it over. Begun from the far ends, and a side that is not a number never takes the place of one that is
// (the comparison fails for it): such a box touches nothing.
#ifdef DEEPHAUL_WIDE_SIDES
__attribute__((target("default")))
#endif
void BoundStrides(const float* const sides[6], size_t strides, float* bounds, size_t boundsRoom) {
    for (int side = 0; side < 6; ++side) {
        const bool low = side < 3;
        const float* values = sides[side];
        for (size_t stride = 0; stride < strides; ++stride) {
            float bound = low ? Endless : -Endless;
            for (size_t i = stride * Stride; i < (stride + 1) * Stride; ++i) {
                const float value = values[i];
                bound = low ? (value < bound ? value : bound) : (value > bound ? value : bound);
            }
            bounds[static_cast<size_t>(side) * boundsRoom + stride] = bound;
        }
    }
}

#ifdef DEEPHAUL_WIDE_SIDES
// The lower of each lane (with `Low`, else the higher). The vector minimum and maximum give their second operand
// where either is not a number.
template <bool Low> __attribute__((target("avx2"), always_inline)) inline __m256 Extreme(__m256 a, __m256 b) {
    if constexpr (Low) {
        return _mm256_min_ps(a, b);
    } else {
        return _mm256_max_ps(a, b);
    }
}

// The lowest (with `Low`, else the highest) of each stride of `values` into `bounds`, with 8-wide vectors: of each
// lane over the stride's blocks, then across the lanes. The values come first, so one that is not a number keeps
// the bound.
template <bool Low>
__attribute__((target("avx2"), always_inline)) inline void BoundStridesOf(const float* values, size_t strides,
                                                                          float* bounds) {
    for (size_t stride = 0; stride < strides; ++stride) {
        const float* first = values + stride * Stride;
        __m256 bound = _mm256_set1_ps(Low ? Endless : -Endless);
        #pragma GCC unroll 4
        for (size_t block = 0; block < BlocksAtOnce; ++block)
            bound = Extreme<Low>(_mm256_loadu_ps(first + block * Lanes), bound);
        // Across the lanes: halves, then pairs, then the last two.
        bound = Extreme<Low>(bound, _mm256_permute2f128_ps(bound, bound, 1));
        bound = Extreme<Low>(bound, _mm256_permute_ps(bound, 0x4e));
        bound = Extreme<Low>(bound, _mm256_permute_ps(bound, 0xb1));
        bounds[stride] = _mm256_cvtss_f32(bound);
    }
}

// The same with 8-wide vectors, a side at a time.
__attribute__((target("avx2"))) void BoundStrides(const float* const sides[6], size_t strides, float* bounds,
                                                  size_t boundsRoom) {
    for (size_t side = 0; side < 3; ++side)
        BoundStridesOf<true>(sides[side], strides, bounds + side * boundsRoom);
    for (size_t side = 3; side < 6; ++side)
        BoundStridesOf<false>(sides[side], strides, bounds + side * boundsRoom);
}
#endif

using Sphere = PairFinder::Sphere;

// The sides of the spheres from place `at` on, one at a time: the centre less and plus the radius.
[[gnu::always_inline]] inline void SphereSidesFrom(uint32_t at, const Sphere* spheres, const uint32_t* ids,
                                                   uint32_t count, float* const side[6],
                                                   std::vector<uint32_t>& notFinite) {
    for (; at < count; ++at) {
        const Sphere& sphere = spheres[ids[at]];
        const float x = sphere.center.x, y = sphere.center.y, z = sphere.center.z, r = sphere.radius;
        side[0][at] = x - r;
        side[1][at] = y - r;
        side[2][at] = z - r;
        side[3][at] = x + r;
        side[4][at] = y + r;
        side[5][at] = z + r;
        // A number less itself is zero exactly when it is finite; a sum with one that is not is not zero.
        if ((x - x) + (y - y) + (z - z) + (r - r) != 0.0f) notFinite.push_back(at);
    }
}

// The sides of the spheres of places [0, count) in the six runs of `side`, each from the sphere its id has in
// `spheres`; the places whose centre or radius is not finite are appended to `notFinite`. One at a time here; the
// processor's own version where it has wide vectors (below) makes the same operations in each lane, so gives the
// same numbers.
#ifdef DEEPHAUL_WIDE_SIDES
__attribute__((target("default")))
#endif
void SphereSides(const Sphere* spheres, const uint32_t* ids, uint32_t count, float* const side[6],
                 std::vector<uint32_t>& notFinite) {
    SphereSidesFrom(0, spheres, ids, count, side, notFinite);
}

#ifdef DEEPHAUL_WIDE_SIDES
// The spheres of places `at` and `at` + 4, one in each half.
__attribute__((target("avx2"), always_inline)) inline __m256 SpheresAt(const Sphere* spheres, const uint32_t* ids,
                                                                       uint32_t at) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(&spheres[ids[at]].center.x)),
                                _mm_loadu_ps(&spheres[ids[at + 4]].center.x), 1);
}

// The same eight at a time with the processor's 8-wide vectors, the rest one at a time: the spheres of places k and
// k + 4 share a vector, so that turning each half from one sphere a lane to one number a lane gives the numbers of
// eight places in order.
__attribute__((target("avx2"))) void SphereSides(const Sphere* spheres, const uint32_t* ids, uint32_t count,
                                                 float* const side[6], std::vector<uint32_t>& notFinite) {
    uint32_t at = 0;
    for (; at + 8 <= count; at += 8) {
        const __m256 a = SpheresAt(spheres, ids, at), b = SpheresAt(spheres, ids, at + 1),
                     c = SpheresAt(spheres, ids, at + 2), d = SpheresAt(spheres, ids, at + 3);
        const __m256 abLow = _mm256_unpacklo_ps(a, b), cdLow = _mm256_unpacklo_ps(c, d);
        const __m256 abHigh = _mm256_unpackhi_ps(a, b), cdHigh = _mm256_unpackhi_ps(c, d);
        const __m256 x = _mm256_shuffle_ps(abLow, cdLow, 0x44);
        const __m256 y = _mm256_shuffle_ps(abLow, cdLow, 0xee);
        const __m256 z = _mm256_shuffle_ps(abHigh, cdHigh, 0x44);
        const __m256 r = _mm256_shuffle_ps(abHigh, cdHigh, 0xee);
        _mm256_storeu_ps(side[0] + at, _mm256_sub_ps(x, r));
        _mm256_storeu_ps(side[1] + at, _mm256_sub_ps(y, r));
        _mm256_storeu_ps(side[2] + at, _mm256_sub_ps(z, r));
        _mm256_storeu_ps(side[3] + at, _mm256_add_ps(x, r));
        _mm256_storeu_ps(side[4] + at, _mm256_add_ps(y, r));
        _mm256_storeu_ps(side[5] + at, _mm256_add_ps(z, r));
        const __m256 sum =
            _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(_mm256_sub_ps(x, x), _mm256_sub_ps(y, y)), _mm256_sub_ps(z, z)),
                          _mm256_sub_ps(r, r));
        const auto finite =
            static_cast<uint32_t>(_mm256_movemask_ps(_mm256_cmp_ps(sum, _mm256_setzero_ps(), _CMP_EQ_OQ)));
        if (finite != 0xffu) [[unlikely]] {
            for (uint32_t lane = 0; lane < 8; ++lane) {
                if ((finite & (1u << lane)) == 0) notFinite.push_back(at + lane);
            }
        }
    }
    SphereSidesFrom(at, spheres, ids, count, side, notFinite);
}
#endif

SideRuns RunsOf(const std::vector<float>& sides, size_t roomSize, const std::vector<uint32_t>& ids) {
    SideRuns runs{};
    for (size_t side = 0; side < 6; ++side)
        runs.side[side] = sides.data() + side * roomSize;
    runs.ids = ids.data();
    return runs;
}

} // namespace

void PairFinder::MakeSphereSides(ClassBoxes& boxes, const Sphere* spheres, std::vector<uint32_t>& notFinite) {
    notFinite.clear();
    if (boxes.placedBoxes.size() == boxes.count) return;
    // Every place is worked out as a sphere, a box's too (from the entry its id has), and the boxes' own sides are
    // put back after.
    float* side[6];
    for (size_t k = 0; k < 6; ++k)
        side[k] = boxes.sides.data() + k * boxes.roomSize;
    SphereSides(spheres, boxes.ids.data(), boxes.count, side, notFinite);
    for (const PlacedBox& box : boxes.placedBoxes) {
        side[0][box.at] = box.bounds.min.x;
        side[1][box.at] = box.bounds.min.y;
        side[2][box.at] = box.bounds.min.z;
        side[3][box.at] = box.bounds.max.x;
        side[4][box.at] = box.bounds.max.y;
        side[5][box.at] = box.bounds.max.z;
    }
    if (!notFinite.empty()) [[unlikely]]
        DropNotFinite(boxes, notFinite);
}

void PairFinder::DropNotFinite(ClassBoxes& boxes, const std::vector<uint32_t>& notFinite) {
    float* const sides = boxes.sides.data();
    const size_t room = boxes.roomSize;
    uint32_t kept = 0;
    size_t nextBox = 0;
    size_t nextNotFinite = 0;
    for (uint32_t at = 0; at < boxes.count; ++at) {
        const bool box = nextBox < boxes.placedBoxes.size() && boxes.placedBoxes[nextBox].at == at;
        nextBox += box ? 1 : 0;
        const bool dropped = nextNotFinite < notFinite.size() && notFinite[nextNotFinite] == at;
        nextNotFinite += dropped ? 1 : 0;
        // A box's place was worked out as if it held a sphere: whether that was finite does not matter.
        if (dropped && !box) continue;
        for (size_t k = 0; k < 6; ++k)
            sides[k * room + kept] = sides[k * room + at];
        boxes.ids[kept] = boxes.ids[at];
        ++kept;
    }
    boxes.count = kept;
}

void PairFinder::Begin() {
    _spheresPending = true;
    ForEachUsed([this](size_t c) {
        ClassBoxes& boxes = _classes[c];
        boxes.count = 0;
        boxes.placedBoxes.clear();
        boxes.wholeMade = false;
        boxes.stridesMade = false;
    });
    _used = {};
}

void PairFinder::Add(uint32_t id, const Bounds& bounds, uint32_t boxClass) {
    ClassBoxes& boxes = BoxesOf(boxClass);
    MarkUsed(static_cast<size_t>(&boxes - _classes.data()));
    const uint32_t at = NewPlace(boxes);
    float* const side = boxes.sides.data();
    const size_t room = boxes.roomSize;
    side[at] = bounds.min.x;
    side[room + at] = bounds.min.y;
    side[2 * room + at] = bounds.min.z;
    side[3 * room + at] = bounds.max.x;
    side[4 * room + at] = bounds.max.y;
    side[5 * room + at] = bounds.max.z;
    boxes.ids[at] = id;
    boxes.placedBoxes.push_back({at, bounds});
}

void PairFinder::Grow(ClassBoxes& boxes) {
    // Whole strides, so the sides can be padded to the next stride in place.
    const size_t oldRoom = boxes.roomSize;
    const size_t room = std::max<size_t>(64, 2 * oldRoom);
    static_assert(64 % Stride == 0, "the room grows in whole strides");
    std::vector<float> sides(6 * room);
    for (size_t side = 0; side < 6; ++side)
        std::copy_n(boxes.sides.data() + side * oldRoom, boxes.count, sides.data() + side * room);
    boxes.sides.swap(sides);
    boxes.ids.resize(room);
    boxes.roomSize = static_cast<uint32_t>(room);
}

const PairFinder::Box* PairFinder::Whole(ClassBoxes& boxes) {
    if (!boxes.wholeMade) {
        boxes.whole.resize(boxes.count);
        const SideRuns runs = RunsOf(boxes.sides, boxes.roomSize, boxes.ids);
        for (uint32_t i = 0; i < boxes.count; ++i) {
            Box& box = boxes.whole[i];
            box.bounds.min = Vector3(runs.side[0][i], runs.side[1][i], runs.side[2][i]);
            box.bounds.max = Vector3(runs.side[3][i], runs.side[4][i], runs.side[5][i]);
            box.id = runs.ids[i];
        }
        boxes.wholeMade = true;
    }
    return boxes.whole.data();
}

void PairFinder::FindPairs(const Meets& meets, const Sphere* spheres, std::vector<BroadPhase::Pair>& out) {
    _present.clear();
    ForEachUsed([&](size_t c) {
        ClassBoxes& boxes = _classes[c];
        if (boxes.count == 0) return;
        if (_spheresPending) MakeSphereSides(boxes, spheres, _notFinite);
        if (boxes.count != 0) _present.push_back(static_cast<uint8_t>(c));
    });
    _spheresPending = false;
    for (size_t i = 0; i < _present.size(); ++i) {
        ClassBoxes& a = _classes[_present[i]];
        for (size_t j = i; j < _present.size(); ++j) {
            if (!meets[_present[i]][_present[j]]) continue;
            if (i == j) {
                SelfPairs(a, out);
            } else {
                CrossPairs(a, _classes[_present[j]], out);
            }
        }
    }
}

void PairFinder::SelfPairs(ClassBoxes& boxClass, std::vector<BroadPhase::Pair>& out) {
    const uint32_t count = boxClass.count;
    if (count <= SmallClass) {
        // Every two, from the sides as they lie.
        const SideRuns runs = RunsOf(boxClass.sides, boxClass.roomSize, boxClass.ids);
        for (uint32_t i = 0; i < count; ++i) {
            for (uint32_t j = i + 1; j < count; ++j) {
                if ((runs.side[0][j] <= runs.side[3][i]) & (runs.side[0][i] <= runs.side[3][j]) &
                    (runs.side[1][j] <= runs.side[4][i]) & (runs.side[1][i] <= runs.side[4][j]) &
                    (runs.side[2][j] <= runs.side[5][i]) & (runs.side[2][i] <= runs.side[5][j]))
                    out.push_back({runs.ids[i], runs.ids[j]});
            }
        }
        return;
    }
    const Box* boxes = Whole(boxClass);
    if (_cellSizeSetting == 0.0f && _dense.Find(boxes, count, nullptr, 0, out)) return;
    BuildGrid(boxes, count);
    const size_t first = out.size();
    _grid.FindPairs(out);
    // The grid knows the boxes by their place in the class; the caller by its ids.
    for (size_t k = first; k < out.size(); ++k)
        out[k] = {boxes[out[k].a].id, boxes[out[k].b].id};
}

void PairFinder::CrossPairs(ClassBoxes& classA, ClassBoxes& classB, std::vector<BroadPhase::Pair>& out) {
    const uint32_t countA = classA.count;
    const uint32_t countB = classB.count;
    if (std::max(countA, countB) < SmallClass) {
        // Both small: testing every two costs less than laying either out, each box of the smaller side against the
        // sides of the larger a block of lanes at a time.
        ClassBoxes& few = countA < countB ? classA : classB;
        ClassBoxes& many = countA < countB ? classB : classA;
        TestAgainstLanes(RunsOf(few.sides, few.roomSize, few.ids), few.count,
                         RunsOf(many.sides, many.roomSize, many.ids), many.count, out);
        return;
    }
    if (static_cast<uint64_t>(countA) * countB <= GridCostPerBox * (countA + countB)) {
        if (countA >= countB) {
            TestFewAgainstMany(classB, classA, out);
        } else {
            TestFewAgainstMany(classA, classB, out);
        }
        return;
    }
    const Box* a = Whole(classA);
    const Box* b = Whole(classB);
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

void PairFinder::TestFewAgainstMany(const ClassBoxes& few, ClassBoxes& many, std::vector<BroadPhase::Pair>& out) {
    // The many boxes' sides padded to whole strides with boxes that touch nothing, so one box is tested against a
    // block of them at once; the room holds whole strides. A crowd met by several small classes is bounded once.
    const size_t padded = (many.count + Stride - 1) / Stride * Stride;
    const size_t strides = padded / Stride;
    if (!many.stridesMade) {
        float* const sides = many.sides.data();
        for (size_t side = 0; side < 6; ++side)
            std::fill(sides + side * many.roomSize + many.count, sides + side * many.roomSize + padded,
                      side < 3 ? Endless : -Endless);
        // The strides' boxes padded to whole lanes with boxes that touch nothing, to be tested eight at a time.
        many.strideRoom = (strides + Lanes - 1) / Lanes * Lanes;
        many.strideSides.resize(6 * many.strideRoom);
        for (size_t side = 0; side < 6; ++side)
            std::fill_n(many.strideSides.data() + side * many.strideRoom, many.strideRoom,
                        side < 3 ? Endless : -Endless);
        BoundStrides(RunsOf(many.sides, many.roomSize, many.ids).side, strides, many.strideSides.data(),
                     many.strideRoom);
        many.stridesMade = true;
    }
    const SideRuns strideRuns = RunsOf(many.strideSides, many.strideRoom, many.ids);
    TestAgainstSides(RunsOf(few.sides, few.roomSize, few.ids), few.count, RunsOf(many.sides, many.roomSize, many.ids),
                     padded, strideRuns.side, out);
}

void PairFinder::BuildGrid(const Box* boxes, uint32_t count) {
    _grid.Begin(_cellSizeSetting > 0.0f
                    ? _cellSizeSetting
                    : BroadPhase::CellSizeFor(
                          count, [boxes](size_t i) -> const Bounds& { return boxes[i].bounds; }, _sizeSamples));
    for (uint32_t i = 0; i < count; ++i)
        _grid.Add(i, boxes[i].bounds, true);
    _grid.Finish();
}

} // namespace engine
