#pragma once

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

/// Pairs of touching boxes through one uniform grid kept as a plain array over the block of cells the boxes
/// span. Within one set, every box is sorted into the cells it covers and each cell compares what it holds;
/// between two sets, the smaller is sorted into the cells and each box of the larger looks into the cells it
/// covers. When the larger set's boxes are all at most a cell across (a crowd of small ones), the smaller's boxes
/// are sorted in reaching down by that size instead, and each box of the larger looks into the single cell of its
/// lowest corner, where it meets each box it may touch once. Fast where boxes are spread evenly
/// over a compact region; it declines (and finds nothing) when the block would hold far more cells than there
/// are boxes, and the caller falls back to a hashed grid. Buffers are kept between calls.
class DenseCellPairs {
public:
    struct Box {
        Bounds bounds;
        uint32_t id;
    };

    /// Appends to `out` every box of `a` that touches a box of `b` (`b` null: every two boxes of `a`), each pair
    /// once, as (id, id) in no particular order. Returns false, appending nothing, when the grid would be too
    /// sparse.
    bool Find(const Box* a, uint32_t countA, const Box* b, uint32_t countB, std::vector<BroadPhase::Pair>& out);

private:
    struct Span {
        int32_t low[3];
        int32_t high[3];
    };
    // The cells a set of boxes spans, as it grows.
    struct Extent {
        int64_t low[3] = {INT64_MAX, INT64_MAX, INT64_MAX};
        int64_t high[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    };
    struct Item {
        Bounds bounds;
        uint32_t id;
        int32_t low[3]; // the lowest cell the box covers
    };

    /// The cell size for the two sets together.
    float CellSizeFor(const Box* a, uint32_t countA, const Box* b, uint32_t countB);
    bool Plan(const Box* a, uint32_t countA, const Box* b, uint32_t countB);
    /// Lays out the block for `held` boxes, each reaching `reach` further down on every axis, so that any box at
    /// most `reach` across that touches one has its lowest corner in a cell the held box covers. False when the
    /// block would be too sparse.
    bool PlanReach(const Box* held, uint32_t count, Vector3 reach);
    /// Pairs of each of `count` boxes, by the one cell of its lowest corner, with the held boxes sorted into the
    /// cells as PlanReach laid them out.
    void FindFromCorners(const Box* asking, uint32_t count, std::vector<BroadPhase::Pair>& out) const;
    /// True when the block holds the cell (x, y, z).
    bool InBlock(int32_t x, int32_t y, int32_t z) const;
    /// Puts the span of each of `count` boxes, as `spanOf` gives it, in `spans` and widens `extent` to hold
    /// it; false when a box covers too many cells.
    template <class SpanOfBox>
    bool SpanAll(const Box* boxes, uint32_t count, SpanOfBox&& spanOf, std::vector<Span>& spans, Extent& extent) const;
    /// Takes the block of cells `extent` spans for `boxes` boxes; false when it would be too sparse.
    bool FitBlock(const Extent& extent, uint32_t boxes);
    Span SpanOf(const Bounds& bounds) const;
    int32_t Coordinate(float value) const;
    uint32_t CellIndex(int32_t x, int32_t y, int32_t z) const;
    /// Sorts a set's boxes into the cells they cover: `start` gets the offsets (one more than there are cells).
    void Sort(const Box* boxes, uint32_t count, const Span* spans, std::vector<uint32_t>& start,
              std::vector<Item>& items);
    /// Pairs within the set sorted into the cells.
    void FindWithin(std::vector<BroadPhase::Pair>& out) const;
    /// Pairs of each of `count` boxes with those sorted into the cells.
    void FindAcross(const Box* asking, uint32_t count, const Span* spans, std::vector<BroadPhase::Pair>& out) const;
    /// True when cell (x, y, z) holds the lowest corner of the two boxes' overlap, so a pair met in several
    /// cells counts once. That cell is the higher of their lowest cells on each axis.
    static bool Owns(const int32_t cell[3], const Item& first, const Item& second) {
        return std::max(first.low[0], second.low[0]) == cell[0] && std::max(first.low[1], second.low[1]) == cell[1] &&
               std::max(first.low[2], second.low[2]) == cell[2];
    }

    float _inverseCell = 1.0f;
    int32_t _low[3] = {0, 0, 0};
    uint32_t _size[3] = {0, 0, 0};
    std::vector<float> _samples;
    std::vector<Span> _spansA;
    std::vector<Span> _spansB;
    std::vector<uint32_t> _startA; // the sorted set's first item of each cell, and one past the last
    std::vector<Item> _itemsA;
};

} // namespace engine
