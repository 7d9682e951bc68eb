#include "engine/physics/PairFinder.h"

namespace engine {
namespace {

// Testing every box of one side against every box of the other costs about a box test each; a grid costs
// about this many box tests per box on either side (hashing cells, walking them), so below it testing all
// is cheaper. A class of at most this many boxes is paired within itself by testing all as well.
constexpr uint64_t GridCostPerBox = 24;
constexpr uint32_t SmallClass = 48;

} // namespace

void PairFinder::Begin() {
    _added.clear();
    _classOf.clear();
}

void PairFinder::FindPairs(const Meets& meets, std::vector<BroadPhase::Pair>& out) {
    // A counting sort by class keeps each class's boxes side by side, in the order they were added.
    std::array<uint32_t, ClassCount> counts{};
    for (const uint8_t boxClass : _classOf)
        ++counts[boxClass];
    _start[0] = 0;
    for (int c = 0; c < ClassCount; ++c)
        _start[c + 1] = _start[c] + counts[c];
    std::array<uint32_t, ClassCount> fill{};
    _sorted.resize(_added.size());
    for (size_t i = 0; i < _added.size(); ++i) {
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
    if (static_cast<uint64_t>(countA) * countB <= GridCostPerBox * (countA + countB)) {
        for (uint32_t i = 0; i < countA; ++i) {
            for (uint32_t j = 0; j < countB; ++j) {
                if (a[i].bounds.Intersects(b[j].bounds)) out.push_back({a[i].id, b[j].id});
            }
        }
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
