#include "engine/physics/DenseCellPairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// The block may hold at most this many cells per box (and a few more), or the grid declines.
constexpr uint64_t CellsPerBox = 4;
constexpr uint64_t CellsAlways = 256;
// A box covering more cells than this (a huge one among small ones) makes the grid decline.
constexpr int64_t MostCellsPerBox = 27;
constexpr float CoordinateLimit = 1e9f;
// How much wider than the largest size the reach is taken: far more than the rounding of any size.
constexpr float ReachMargin = 1.0f / 4096.0f;

} // namespace

int32_t DenseCellPairs::Coordinate(float value) const {
    // Cells are offset by half a cell, so shapes centred on round numbers (the plane y = 0) sit in one cell.
    // Written so that a NaN lands on the lowest cell instead of reaching the integer conversion.
    // Clamped and floored without a branch: this runs six times for every box of every step, and a branch on
    // the sign of each would be guessed wrong half the time.
    const float scaled = std::min(std::max(-CoordinateLimit, value * _inverseCell + 0.5f), CoordinateLimit);
    const auto truncated = static_cast<int32_t>(scaled);
    return truncated - static_cast<int32_t>(static_cast<float>(truncated) > scaled);
}

DenseCellPairs::Span DenseCellPairs::SpanOf(const Bounds& bounds) const {
    Span span{};
    for (int i = 0; i < 3; ++i) {
        span.low[i] = Coordinate(bounds.min[i]);
        span.high[i] = Coordinate(bounds.max[i]);
    }
    return span;
}

uint32_t DenseCellPairs::CellIndex(int32_t x, int32_t y, int32_t z) const {
    const auto dx = static_cast<uint32_t>(x - _low[0]);
    const auto dy = static_cast<uint32_t>(y - _low[1]);
    const auto dz = static_cast<uint32_t>(z - _low[2]);
    return (dx * _size[1] + dy) * _size[2] + dz;
}

float DenseCellPairs::CellSizeFor(const Box* a, uint32_t countA, const Box* b, uint32_t countB) {
    return BroadPhase::CellSizeFor(
        countA + countB, [&](size_t i) -> const Bounds& { return i < countA ? a[i].bounds : b[i - countA].bounds; },
        _samples);
}

bool DenseCellPairs::Plan(const Box* a, uint32_t countA, const Box* b, uint32_t countB) {
    const uint32_t total = countA + countB;
    if (total == 0) return false;
    _inverseCell = 1.0f / CellSizeFor(a, countA, b, countB);

    Extent extent;
    const auto spanOf = [this](const Box& box) { return SpanOf(box.bounds); };
    return SpanAll(a, countA, spanOf, _spansA, extent) && SpanAll(b, countB, spanOf, _spansB, extent) &&
           FitBlock(extent, total);
}

template <class SpanOfBox>
bool DenseCellPairs::SpanAll(const Box* boxes, uint32_t count, SpanOfBox&& spanOf, std::vector<Span>& spans,
                             Extent& extent) const {
    spans.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const Span span = spanOf(boxes[i]);
        int64_t cells = 1;
        for (int axis = 0; axis < 3; ++axis) {
            extent.low[axis] = std::min<int64_t>(extent.low[axis], span.low[axis]);
            extent.high[axis] = std::max<int64_t>(extent.high[axis], span.high[axis]);
            cells *= static_cast<int64_t>(span.high[axis]) - span.low[axis] + 1;
        }
        if (cells > MostCellsPerBox) return false;
        spans[i] = span;
    }
    return true;
}

bool DenseCellPairs::FitBlock(const Extent& extent, uint32_t boxes) {
    uint64_t volume = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const auto size = static_cast<uint64_t>(extent.high[axis] - extent.low[axis] + 1);
        volume *= size;
        if (volume > CellsPerBox * boxes + CellsAlways) return false;
        _low[axis] = static_cast<int32_t>(extent.low[axis]);
        _size[axis] = static_cast<uint32_t>(size);
    }
    return true;
}

void DenseCellPairs::Sort(const Box* boxes, uint32_t count, const Span* spans, std::vector<uint32_t>& start,
                          std::vector<Item>& items) {
    const size_t cells = static_cast<size_t>(_size[0]) * _size[1] * _size[2];
    start.assign(cells + 1, 0);
    const auto forEachCell = [this](const Span& span, auto&& visit) {
        for (int32_t x = span.low[0]; x <= span.high[0]; ++x) {
            for (int32_t y = span.low[1]; y <= span.high[1]; ++y) {
                for (int32_t z = span.low[2]; z <= span.high[2]; ++z)
                    visit(CellIndex(x, y, z));
            }
        }
    };
    // Counts in start[cell + 1], then running sums make start[cell] the first item of each cell.
    for (uint32_t i = 0; i < count; ++i)
        forEachCell(spans[i], [&start](uint32_t cell) { ++start[cell + 1]; });
    for (size_t cell = 0; cell < cells; ++cell)
        start[cell + 1] += start[cell];
    items.resize(start[cells]);
    for (uint32_t i = 0; i < count; ++i) {
        const Span& span = spans[i];
        const Item item{boxes[i].bounds, boxes[i].id, {span.low[0], span.low[1], span.low[2]}};
        // start[cell] is advanced as the cell fills; it is restored below.
        forEachCell(span, [&](uint32_t cell) { items[start[cell]++] = item; });
    }
    for (size_t cell = cells; cell > 0; --cell)
        start[cell] = start[cell - 1];
    start[0] = 0;
}

bool DenseCellPairs::PlanReach(const Box* held, uint32_t count, Vector3 reach) {
    // The reach is widened a little and the lowest cell stepped one value further down, so the rounding of the
    // sizes and of the subtraction can only make the cells a box covers more, never fewer.
    const Vector3 margin = reach + reach * ReachMargin;
    Extent extent;
    const auto spanOf = [this, margin](const Box& box) {
        Span span{};
        for (int axis = 0; axis < 3; ++axis) {
            span.low[axis] = Coordinate(
                std::nextafter(box.bounds.min[axis] - margin[axis], -std::numeric_limits<float>::infinity()));
            span.high[axis] = Coordinate(box.bounds.max[axis]);
        }
        return span;
    };
    return SpanAll(held, count, spanOf, _spansA, extent) && FitBlock(extent, count);
}

bool DenseCellPairs::Find(const Box* a, uint32_t countA, const Box* b, uint32_t countB,
                          std::vector<BroadPhase::Pair>& out) {
    if (b == nullptr) {
        if (!Plan(a, countA, nullptr, 0)) return false;
        Sort(a, countA, _spansA.data(), _startA, _itemsA);
        FindWithin(out);
        return true;
    }
    const Box* held = countA <= countB ? a : b;
    const Box* asking = countA <= countB ? b : a;
    const uint32_t heldCount = std::min(countA, countB);
    const uint32_t askingCount = std::max(countA, countB);
    if (heldCount != 0) {
        const float cell = CellSizeFor(a, countA, b, countB);
        Vector3 reach(0.0f);
        for (uint32_t i = 0; i < askingCount; ++i)
            reach = glm::max(reach, asking[i].bounds.max - asking[i].bounds.min);
        // A NaN or endless size fails the test, and the boxes take the way below.
        if (reach.x <= cell && reach.y <= cell && reach.z <= cell) {
            _inverseCell = 1.0f / cell;
            if (PlanReach(held, heldCount, reach)) {
                Sort(held, heldCount, _spansA.data(), _startA, _itemsA);
                FindFromCorners(asking, askingCount, out);
                return true;
            }
        }
    }
    if (!Plan(a, countA, b, countB)) return false;
    // Only the smaller set goes into the cells (it stays small enough to be read fast); each box of the
    // larger looks into the cells it covers.
    if (countA <= countB) {
        Sort(a, countA, _spansA.data(), _startA, _itemsA);
        FindAcross(b, countB, _spansB.data(), out);
    } else {
        Sort(b, countB, _spansB.data(), _startA, _itemsA);
        FindAcross(a, countA, _spansA.data(), out);
    }
    return true;
}

void DenseCellPairs::FindWithin(std::vector<BroadPhase::Pair>& out) const {
    // Cells in the order of CellIndex: z fastest.
    uint32_t cell = 0;
    int32_t at[3];
    for (at[0] = _low[0]; at[0] < _low[0] + static_cast<int32_t>(_size[0]); ++at[0]) {
        for (at[1] = _low[1]; at[1] < _low[1] + static_cast<int32_t>(_size[1]); ++at[1]) {
            for (at[2] = _low[2]; at[2] < _low[2] + static_cast<int32_t>(_size[2]); ++at[2], ++cell) {
                const Item* first = _itemsA.data() + _startA[cell];
                const Item* end = _itemsA.data() + _startA[cell + 1];
                for (const Item* i = first; i != end; ++i) {
                    for (const Item* j = i + 1; j != end; ++j) {
                        if (i->bounds.Intersects(j->bounds) && Owns(at, *i, *j)) out.push_back({i->id, j->id});
                    }
                }
            }
        }
    }
}

bool DenseCellPairs::InBlock(int32_t x, int32_t y, int32_t z) const {
    return static_cast<uint32_t>(x - _low[0]) < _size[0] && static_cast<uint32_t>(y - _low[1]) < _size[1] &&
           static_cast<uint32_t>(z - _low[2]) < _size[2];
}

void DenseCellPairs::FindFromCorners(const Box* asking, uint32_t count, std::vector<BroadPhase::Pair>& out) const {
    // As in FindAcross: every candidate is written and only a kept one counted.
    size_t written = out.size();
    for (uint32_t k = 0; k < count; ++k) {
        const Box& box = asking[k];
        const int32_t x = Coordinate(box.bounds.min.x);
        const int32_t y = Coordinate(box.bounds.min.y);
        const int32_t z = Coordinate(box.bounds.min.z);
        if (!InBlock(x, y, z)) continue;
        const uint32_t cell = CellIndex(x, y, z);
        const Item* held = _itemsA.data() + _startA[cell];
        const Item* end = _itemsA.data() + _startA[cell + 1];
        if (written + static_cast<size_t>(end - held) > out.size())
            out.resize(std::max(written + static_cast<size_t>(end - held), 2 * out.size()));
        for (; held != end; ++held) {
            out[written] = {held->id, box.id};
            written += held->bounds.Intersects(box.bounds) ? 1 : 0;
        }
    }
    out.resize(written);
}

void DenseCellPairs::FindAcross(const Box* asking, uint32_t count, const Span* spans,
                                std::vector<BroadPhase::Pair>& out) const {
    // Every candidate is written at `written` and only a kept one counted, so the tests have no branch to
    // guess; `out` grows ahead in whole steps and is cut to what was kept at the end.
    size_t written = out.size();
    const auto makeRoom = [&out, &written](size_t more) {
        if (written + more > out.size()) out.resize(std::max(written + more, 2 * out.size()));
    };
    for (uint32_t k = 0; k < count; ++k) {
        const Span& span = spans[k];
        const Item asker{asking[k].bounds, asking[k].id, {span.low[0], span.low[1], span.low[2]}};
        if (span.low[0] == span.high[0] && span.low[1] == span.high[1] && span.low[2] == span.high[2]) {
            // Within one cell (most boxes): every pair it meets is met only here, so no owner is asked.
            const uint32_t cell = CellIndex(span.low[0], span.low[1], span.low[2]);
            const Item* end = _itemsA.data() + _startA[cell + 1];
            const Item* held = _itemsA.data() + _startA[cell];
            makeRoom(static_cast<size_t>(end - held));
            for (; held != end; ++held) {
                out[written] = {held->id, asker.id};
                written += held->bounds.Intersects(asker.bounds) ? 1 : 0;
            }
            continue;
        }
        int32_t at[3];
        for (at[0] = span.low[0]; at[0] <= span.high[0]; ++at[0]) {
            for (at[1] = span.low[1]; at[1] <= span.high[1]; ++at[1]) {
                for (at[2] = span.low[2]; at[2] <= span.high[2]; ++at[2]) {
                    const uint32_t cell = CellIndex(at[0], at[1], at[2]);
                    const Item* end = _itemsA.data() + _startA[cell + 1];
                    const Item* held = _itemsA.data() + _startA[cell];
                    makeRoom(static_cast<size_t>(end - held));
                    for (; held != end; ++held) {
                        out[written] = {held->id, asker.id};
                        written += held->bounds.Intersects(asker.bounds) && Owns(at, *held, asker) ? 1 : 0;
                    }
                }
            }
        }
    }
    out.resize(written);
}

} // namespace engine
