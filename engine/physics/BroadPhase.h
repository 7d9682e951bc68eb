#pragma once

#include "engine/physics/Bounds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

/// A hierarchical spatial hash over axis-aligned boxes, rebuilt from scratch each physics step.
/// Level 0 has cells of the chosen size, each further level cells four times larger; a box goes into the
/// first level whose cells are at least as large as it, so it covers at most 2 × 2 × 2 cells; a box larger
/// than the coarsest cells is kept aside and tested against every box. Finding the pairs is linear in the
/// number of boxes for a roughly even spread. Buffers are kept between builds, so a steady scene allocates
/// nothing.
class BroadPhase {
public:
    struct Pair {
        uint32_t a;
        uint32_t b;
    };

    /// Starts a new build whose finest cells are `cellSize` units (greater than zero) across.
    void Begin(float cellSize);
    /// Adds a box under the caller's `id`; `queries` marks boxes whose pairs are wanted (triggers).
    void Add(uint32_t id, const Bounds& bounds, bool queries);
    /// Ends the build; pairs and queries may follow until the next Begin.
    void Finish();

    /// Appends to `out` every two boxes that overlap or touch where at least one of them queries, each pair
    /// once, as (id, id) in no particular order.
    void FindPairs(std::vector<Pair>& out) const;
    /// Appends to `out` the id of every box that overlaps or touches `bounds`, each once.
    void Query(const Bounds& bounds, std::vector<uint32_t>& out) const;

    size_t BoxCount() const { return _boxes.size(); }

    /// A finest cell for `count` boxes, `boundsOf(i)` giving the i-th: twice their median size, and large
    /// enough that nine in ten sit in the finest level (looking a box up in coarser levels is what costs
    /// most). A few huge boxes (the world's edge) move neither number. `samples` is scratch space.
    template <class BoundsOf> static float CellSizeFor(size_t count, BoundsOf&& boundsOf, std::vector<float>& samples);

private:
    static constexpr int MaxLevels = 12;
    static constexpr size_t CellSizeSamples = 255;
    static float CellSizeFromSamples(std::vector<float>& samples);

    struct CellKey {
        int32_t x, y, z, level;
        bool operator==(const CellKey&) const = default;
    };
    struct Box {
        Bounds bounds;
        uint32_t id;
        int32_t level;
        bool queries;
        bool multiCell;
    };
    struct Cell {
        CellKey key;
        uint32_t start;
        uint32_t count;
        uint32_t queryCount;
    };
    struct Entry {
        CellKey key;
        uint32_t box;
    };
    struct CellRange {
        int32_t low[3];
        int32_t high[3];
    };

    CellRange RangeAt(const Bounds& bounds, int level) const;
    bool OwnsPair(const CellKey& cell, const Bounds& a, const Bounds& b) const;
    int32_t FindCell(const CellKey& key) const;
    void BuildDenseLevel();
    size_t DenseIndex(const CellKey& key) const;
    uint32_t FindOrAddCell(const CellKey& key);

    std::array<float, MaxLevels> _cellSize{};
    std::array<float, MaxLevels> _inverseCellSize{};
    std::array<uint32_t, MaxLevels> _levelBoxes{};
    std::array<uint32_t, MaxLevels> _levelQueries{};
    int _highestLevel = 0;

    std::vector<Box> _boxes;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _entryCell;
    std::vector<Cell> _cells;
    std::vector<Box> _items; // copies of the boxes, cell by cell, so a cell is read in one run
    std::vector<uint32_t> _fill;
    std::vector<uint32_t> _oversized; // boxes (by index) in no cell, level MaxLevels
    // Open-addressed table from cell key to cell index; a slot is in use when its stamp is the current build's.
    std::vector<uint32_t> _slotCell;
    std::vector<uint32_t> _slotStamp;
    uint32_t _stamp = 0;
    uint32_t _slotMask = 0;
    // The finest level as a plain array over the block its cells span, when that block is well filled; empty
    // otherwise. Holds a cell index, or -1.
    std::vector<int32_t> _denseCells;
    int32_t _denseLow[3] = {0, 0, 0};
    uint32_t _denseSize[3] = {0, 0, 0};
};

template <class BoundsOf>
float BroadPhase::CellSizeFor(size_t count, BoundsOf&& boundsOf, std::vector<float>& samples) {
    // The sample is spread by a multiplicative hash, not a stride, so a pattern in the order of the boxes
    // (every eighth one a trigger) cannot fool it.
    samples.clear();
    const size_t taken = count < CellSizeSamples ? count : CellSizeSamples;
    for (size_t k = 0; k < taken; ++k) {
        const size_t index = taken == count ? k : static_cast<size_t>((k * 2654435761ull) % count);
        const Vector3 size = boundsOf(index).Size();
        samples.push_back(std::max({size.x, size.y, size.z}));
    }
    return CellSizeFromSamples(samples);
}

} // namespace engine
