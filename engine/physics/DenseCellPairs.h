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
/// covers. Fast where boxes are spread evenly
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
    struct Item {
        Bounds bounds;
        uint32_t id;
        int32_t low[3]; // the lowest cell the box covers
    };

    bool Plan(const Box* a, uint32_t countA, const Box* b, uint32_t countB);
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
