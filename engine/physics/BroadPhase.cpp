#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr float LevelGrowth = 4.0f;
// Cells of twice the median box size hold few boxes while most sit in one or two cells per axis.
constexpr float MedianFactor = 2.0f;
constexpr float UpperFactor = 1.25f;
constexpr float CoordinateLimit = 1e9f;
// The plain array of finest cells is used while its block holds at most this many cells per cell in use
// (plus a few), so it never costs much more memory than the table.
constexpr uint64_t DenseCellsPerCell = 4;
constexpr uint64_t DenseCellsAlways = 256;

// Cells are offset by half a cell: authored content puts things on round numbers (fish swimming in the plane
// y = 0), and a boundary there would make every small shape straddle two cells.
// Written so that a NaN lands on the lowest cell instead of reaching the integer conversion.
int32_t CellCoordinate(float value, float inverseCellSize) {
    const float cell = std::floor(value * inverseCellSize + 0.5f);
    if (cell > CoordinateLimit) return static_cast<int32_t>(CoordinateLimit);
    return static_cast<int32_t>(cell >= -CoordinateLimit ? cell : -CoordinateLimit);
}

uint32_t HashCell(int32_t x, int32_t y, int32_t z, int32_t level) {
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(y)) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(z)) * 0x165667B19E3779F9ull;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(level)) * 0x27D4EB2F165667C5ull;
    h ^= h >> 31;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

float LargestExtent(const Bounds& bounds) {
    const Vector3 size = bounds.max - bounds.min;
    return std::max({size.x, size.y, size.z});
}

} // namespace

float BroadPhase::CellSizeFromSamples(std::vector<float>& samples) {
    if (samples.empty()) return 1.0f;
    const auto at = [&samples](double share) {
        const auto it = samples.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(samples.size() - 1));
        std::nth_element(samples.begin(), it, samples.end());
        return *it;
    };
    const float cell = std::max(at(0.5) * MedianFactor, at(0.9) * UpperFactor);
    return cell > 1e-4f && std::isfinite(cell) ? cell : 1.0f;
}

void BroadPhase::Begin(float cellSize) {
    float size = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 1.0f;
    for (int level = 0; level < MaxLevels; ++level) {
        _cellSize[static_cast<size_t>(level)] = size;
        _inverseCellSize[static_cast<size_t>(level)] = 1.0f / size;
        size *= LevelGrowth;
    }
    _levelBoxes.fill(0);
    _levelQueries.fill(0);
    _highestLevel = 0;
    _boxes.clear();
    _entries.clear();
    _cells.clear();
    _oversized.clear();
}

void BroadPhase::Add(uint32_t id, const Bounds& bounds, bool queries) {
    const float extent = LargestExtent(bounds);
    int level = 0;
    while (level < MaxLevels - 1 && extent > _cellSize[static_cast<size_t>(level)])
        ++level;
    const auto box = static_cast<uint32_t>(_boxes.size());
    const CellRange range = RangeAt(bounds, level);
    if (level == MaxLevels - 1 &&
        (range.high[0] - range.low[0] > 1 || range.high[1] - range.low[1] > 1 || range.high[2] - range.low[2] > 1)) {
        // Larger than the coarsest cells: listing its cells could take forever, so it is tested against all.
        _boxes.push_back({bounds, id, MaxLevels, queries, true});
        _oversized.push_back(box);
        return;
    }
    for (int32_t x = range.low[0]; x <= range.high[0]; ++x) {
        for (int32_t y = range.low[1]; y <= range.high[1]; ++y) {
            for (int32_t z = range.low[2]; z <= range.high[2]; ++z)
                _entries.push_back({{x, y, z, level}, box});
        }
    }
    const bool multiCell =
        range.low[0] != range.high[0] || range.low[1] != range.high[1] || range.low[2] != range.high[2];
    _boxes.push_back({bounds, id, level, queries, multiCell});
    ++_levelBoxes[static_cast<size_t>(level)];
    if (queries) ++_levelQueries[static_cast<size_t>(level)];
    _highestLevel = std::max(_highestLevel, level);
}

void BroadPhase::Finish() {
    // The table keeps at most half its slots in use; it only ever grows, so a steady scene reuses it.
    size_t wanted = 16;
    while (wanted < _entries.size() * 2)
        wanted *= 2;
    if (wanted > _slotCell.size()) {
        _slotCell.assign(wanted, 0);
        _slotStamp.assign(wanted, 0);
        _stamp = 0;
    }
    _slotMask = static_cast<uint32_t>(_slotCell.size() - 1);
    if (++_stamp == 0) {
        std::fill(_slotStamp.begin(), _slotStamp.end(), 0u);
        _stamp = 1;
    }

    _entryCell.resize(_entries.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const uint32_t cell = FindOrAddCell(_entries[i].key);
        _entryCell[i] = cell;
        ++_cells[cell].count;
        if (_boxes[_entries[i].box].queries) ++_cells[cell].queryCount;
    }
    uint32_t start = 0;
    for (Cell& cell : _cells) {
        cell.start = start;
        start += cell.count;
    }
    _items.resize(_entries.size());
    _fill.assign(_cells.size(), 0);
    for (size_t i = 0; i < _entries.size(); ++i) {
        const uint32_t cell = _entryCell[i];
        _items[_cells[cell].start + _fill[cell]++] = _boxes[_entries[i].box];
    }
    BuildDenseLevel();
}

void BroadPhase::BuildDenseLevel() {
    // Where the finest cells in use fill their bounding block well (a sea of even density), a plain array over
    // the block finds a cell by arithmetic instead of hashing.
    _denseCells.clear();
    int32_t low[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
    int32_t high[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    size_t finest = 0;
    for (const Cell& cell : _cells) {
        if (cell.key.level != 0) continue;
        ++finest;
        const int32_t coordinates[3] = {cell.key.x, cell.key.y, cell.key.z};
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], coordinates[i]);
            high[i] = std::max(high[i], coordinates[i]);
        }
    }
    if (finest == 0) return;
    uint64_t volume = 1;
    for (int i = 0; i < 3; ++i) {
        _denseLow[i] = low[i];
        _denseSize[i] = static_cast<uint32_t>(static_cast<int64_t>(high[i]) - low[i] + 1);
        volume *= _denseSize[i];
        if (volume > DenseCellsPerCell * finest + DenseCellsAlways) return;
    }
    _denseCells.assign(volume, -1);
    for (size_t index = 0; index < _cells.size(); ++index) {
        const CellKey& key = _cells[index].key;
        if (key.level == 0) _denseCells[DenseIndex(key)] = static_cast<int32_t>(index);
    }
}

size_t BroadPhase::DenseIndex(const CellKey& key) const {
    const auto dx = static_cast<size_t>(static_cast<uint32_t>(key.x - _denseLow[0]));
    const auto dy = static_cast<size_t>(static_cast<uint32_t>(key.y - _denseLow[1]));
    const auto dz = static_cast<size_t>(static_cast<uint32_t>(key.z - _denseLow[2]));
    return (dx * _denseSize[1] + dy) * _denseSize[2] + dz;
}

void BroadPhase::FindPairs(std::vector<Pair>& out) const {
    // Boxes of the same level meet in a shared cell; a pair seen in several cells is kept only in the cell
    // that holds the lowest corner of the two boxes' intersection.
    for (const Cell& cell : _cells) {
        if (cell.queryCount == 0) continue;
        const Box* items = _items.data() + cell.start;
        for (uint32_t i = 0; i < cell.count; ++i) {
            const Box& a = items[i];
            for (uint32_t j = i + 1; j < cell.count; ++j) {
                const Box& b = items[j];
                if (!a.queries && !b.queries) continue;
                if (!a.bounds.Intersects(b.bounds)) continue;
                if ((a.multiCell || b.multiCell) && !OwnsPair(cell.key, a.bounds, b.bounds)) continue;
                out.push_back({a.id, b.id});
            }
        }
    }
    // Each oversized box meets every box in the grid, and the oversized boxes after it.
    for (size_t i = 0; i < _oversized.size(); ++i) {
        const Box& a = _boxes[_oversized[i]];
        for (const Box& b : _boxes) {
            if (b.level == MaxLevels) continue;
            if ((a.queries || b.queries) && a.bounds.Intersects(b.bounds)) out.push_back({a.id, b.id});
        }
        for (size_t j = i + 1; j < _oversized.size(); ++j) {
            const Box& b = _boxes[_oversized[j]];
            if ((a.queries || b.queries) && a.bounds.Intersects(b.bounds)) out.push_back({a.id, b.id});
        }
    }
    if (_highestLevel == 0) return;

    // Across levels the smaller box looks into the coarser levels' cells it covers (at most 2 × 2 × 2 each).
    for (const Box& a : _boxes) {
        for (int level = a.level + 1; level <= _highestLevel; ++level) {
            const auto index = static_cast<size_t>(level);
            if (_levelBoxes[index] == 0 || (!a.queries && _levelQueries[index] == 0)) continue;
            const CellRange range = RangeAt(a.bounds, level);
            const bool spans =
                range.low[0] != range.high[0] || range.low[1] != range.high[1] || range.low[2] != range.high[2];
            for (int32_t x = range.low[0]; x <= range.high[0]; ++x) {
                for (int32_t y = range.low[1]; y <= range.high[1]; ++y) {
                    for (int32_t z = range.low[2]; z <= range.high[2]; ++z) {
                        const CellKey key{x, y, z, level};
                        const int32_t found = FindCell(key);
                        if (found < 0) continue;
                        const Cell& cell = _cells[static_cast<size_t>(found)];
                        if (!a.queries && cell.queryCount == 0) continue;
                        for (uint32_t k = 0; k < cell.count; ++k) {
                            const Box& b = _items[cell.start + k];
                            if (!a.queries && !b.queries) continue;
                            if (!a.bounds.Intersects(b.bounds)) continue;
                            if ((spans || b.multiCell) && !OwnsPair(key, a.bounds, b.bounds)) continue;
                            out.push_back({a.id, b.id});
                        }
                    }
                }
            }
        }
    }
}

void BroadPhase::Query(const Bounds& bounds, std::vector<uint32_t>& out) const {
    for (const uint32_t index : _oversized) {
        if (_boxes[index].bounds.Intersects(bounds)) out.push_back(_boxes[index].id);
    }
    for (int level = 0; level <= _highestLevel; ++level) {
        const uint32_t levelBoxes = _levelBoxes[static_cast<size_t>(level)];
        if (levelBoxes == 0) continue;
        const CellRange range = RangeAt(bounds, level);
        double cellCount = 1.0;
        for (int i = 0; i < 3; ++i)
            cellCount *= static_cast<double>(range.high[i]) - range.low[i] + 1.0;
        if (cellCount > static_cast<double>(levelBoxes)) {
            // A query far larger than this level's cells: looking at each box once is cheaper.
            for (const Box& box : _boxes) {
                if (box.level == level && box.bounds.Intersects(bounds)) out.push_back(box.id);
            }
            continue;
        }
        // A box met in several cells counts in one: only needed when either spans more than one.
        const bool spans = cellCount > 1.0;
        for (int32_t x = range.low[0]; x <= range.high[0]; ++x) {
            for (int32_t y = range.low[1]; y <= range.high[1]; ++y) {
                for (int32_t z = range.low[2]; z <= range.high[2]; ++z) {
                    const CellKey key{x, y, z, level};
                    const int32_t found = FindCell(key);
                    if (found < 0) continue;
                    const Cell& cell = _cells[static_cast<size_t>(found)];
                    for (uint32_t k = 0; k < cell.count; ++k) {
                        const Box& box = _items[cell.start + k];
                        if (!box.bounds.Intersects(bounds)) continue;
                        if ((spans || box.multiCell) && !OwnsPair(key, box.bounds, bounds)) continue;
                        out.push_back(box.id);
                    }
                }
            }
        }
    }
}

BroadPhase::CellRange BroadPhase::RangeAt(const Bounds& bounds, int level) const {
    const float inverse = _inverseCellSize[static_cast<size_t>(level)];
    CellRange range{};
    for (int i = 0; i < 3; ++i) {
        range.low[i] = CellCoordinate(bounds.min[i], inverse);
        range.high[i] = CellCoordinate(bounds.max[i], inverse);
    }
    return range;
}

bool BroadPhase::OwnsPair(const CellKey& cell, const Bounds& a, const Bounds& b) const {
    const float inverse = _inverseCellSize[static_cast<size_t>(cell.level)];
    const Vector3 corner = glm::max(a.min, b.min);
    return CellCoordinate(corner.x, inverse) == cell.x && CellCoordinate(corner.y, inverse) == cell.y &&
           CellCoordinate(corner.z, inverse) == cell.z;
}

int32_t BroadPhase::FindCell(const CellKey& key) const {
    if (key.level == 0 && !_denseCells.empty()) {
        const int32_t coordinates[3] = {key.x, key.y, key.z};
        for (int i = 0; i < 3; ++i) {
            const int64_t offset = static_cast<int64_t>(coordinates[i]) - _denseLow[i];
            if (offset < 0 || offset >= static_cast<int64_t>(_denseSize[i])) return -1;
        }
        return _denseCells[DenseIndex(key)];
    }
    if (_slotCell.empty()) return -1;
    uint32_t slot = HashCell(key.x, key.y, key.z, key.level) & _slotMask;
    while (_slotStamp[slot] == _stamp) {
        const uint32_t cell = _slotCell[slot];
        if (_cells[cell].key == key) return static_cast<int32_t>(cell);
        slot = (slot + 1) & _slotMask;
    }
    return -1;
}

uint32_t BroadPhase::FindOrAddCell(const CellKey& key) {
    uint32_t slot = HashCell(key.x, key.y, key.z, key.level) & _slotMask;
    while (_slotStamp[slot] == _stamp) {
        const uint32_t cell = _slotCell[slot];
        if (_cells[cell].key == key) return cell;
        slot = (slot + 1) & _slotMask;
    }
    const auto cell = static_cast<uint32_t>(_cells.size());
    _cells.push_back({key, 0, 0, 0});
    _slotStamp[slot] = _stamp;
    _slotCell[slot] = cell;
    return cell;
}

} // namespace engine
