#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace game {

/// The square of the distance between two points seen from above (x and z).
inline float HorizontalDistanceSquared(engine::Vector3 a, engine::Vector3 b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

/// Distance between two points seen from above (x and z), world units: the root of the square, so the two
/// keep one order.
inline float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::sqrt(HorizontalDistanceSquared(a, b));
}

/// Transforms sorted into cells by their place seen from above, kept true as they move: each member's transform
/// tells the grid of every move, which costs a compare unless the member crosses into another cell. A search
/// looks at the cells nearest a point first and stops where its caller says nothing farther can matter.
/// A member's place may change only through its own transform (moved, or given another parent), never by a
/// parent moving. The members outlive their hold: Release before any of them is destroyed.
class PlaceGrid {
public:
    /// A rectangle seen from above: x from low[0] to high[0], z from low[1] to high[1]. A member in a cell's box
    /// lies at or above each low side and below each high side.
    struct Box {
        float low[2];
        float high[2];
    };

    PlaceGrid() = default;
    PlaceGrid(const PlaceGrid&) = delete;
    PlaceGrid& operator=(const PlaceGrid&) = delete;
    ~PlaceGrid() { Release(); }

    /// Holds `members`, each known to the caller by its id of the same index, in cells over the rectangle where
    /// they stand now grown by `marginUnits` on each side; a member beyond it is held apart and looked at in every
    /// search. Replaces what was held; at set-up (it allocates). Each member's transform must have no listener.
    void Hold(std::span<engine::Transform* const> members, std::span<const uint32_t> ids, float marginUnits);
    /// Stops listening to the members' transforms and holds none; allocates nothing.
    void Release();

    /// Calls `visit(id, transform)` for each member that may matter to a search from `here`: first those beyond
    /// the cells, then cell by cell outward. `mayHold(nearest, box)` tells whether a member `nearest` units or
    /// farther from here, within `box` (a cell's) or anywhere beyond the cells looked at (null), may still
    /// matter; each nearest is the HorizontalDistance from here to the closest point of the region, never more
    /// than any member's distance within it as that function works it out. Allocates nothing.
    template <class MayHold, class Visit>
    void Search(engine::Vector3 here, MayHold&& mayHold, Visit&& visit) const;

private:
    static constexpr uint32_t NoMember = UINT32_MAX;
    static constexpr uint32_t FollowersAhead = 8;

    /// The column of a member beyond the cells.
    static constexpr uint16_t OutsideColumn = UINT16_MAX;

    /// Told of one member's moves, as its transform's listener; two to a cache line.
    struct alignas(32) Follower final : engine::TransformListener {
        PlaceGrid* grid = nullptr;
        engine::Transform* transform = nullptr;
        uint32_t member = 0;
        uint16_t column = OutsideColumn; ///< and row: of the member's cell
        uint16_t row = 0;
        void OnTransformMoved() override {
            // Members usually move in the order they were given, so the followers of the next few moves are asked
            // for now: in a big sea they lie beyond the caches.
            if (member + FollowersAhead < grid->_members) __builtin_prefetch(&grid->_followers[member + FollowersAhead]);
            // Most moves stay in the cell: a few compares against sides every follower of the grid reads, no call.
            const engine::Vector3 place = transform->Position();
            if (column != OutsideColumn) {
                const float* const across = grid->_sides[0].data();
                const float* const along = grid->_sides[1].data();
                if (place.x >= across[column] && place.x < across[column + 1] && place.z >= along[row] &&
                    place.z < along[row + 1])
                    return;
            }
            grid->Follow(*this, place);
        }
    };

    void Follow(Follower& follower, engine::Vector3 place);
    /// The cell (or the outside one, past the last) of a point.
    uint32_t CellOf(engine::Vector3 point) const;
    /// The column (or row) of `value` on `axis`, clamped into the grid; `value` need not lie in it.
    uint32_t Clamped(int axis, float value) const;
    void Link(uint32_t member, uint32_t cell);
    void Unlink(uint32_t member, uint32_t cell);
    /// Calls `visit` for each member in `cell`.
    template <class Visit>
    void VisitCell(uint32_t cell, Visit&& visit) const;
    /// The HorizontalDistance from `here` to the closest point of `box`.
    static float Nearest(engine::Vector3 here, const Box& box) {
        return HorizontalDistance(here, {std::clamp(here.x, box.low[0], box.high[0]), here.y,
                                         std::clamp(here.z, box.low[1], box.high[1])});
    }
    /// The box of columns [c0, c1] and rows [r0, r1].
    Box Span(uint32_t c0, uint32_t c1, uint32_t r0, uint32_t r1) const {
        return {{_sides[0][c0], _sides[1][r0]}, {_sides[0][c1 + 1], _sides[1][r1 + 1]}};
    }

    std::unique_ptr<Follower[]> _followers;
    std::vector<uint32_t> _ids;
    std::vector<uint32_t> _next; ///< the next member in the same cell
    std::vector<uint32_t> _previous;
    std::vector<uint32_t> _first; ///< of each cell, the outside one last
    /// The cells' sides on x and on z, rising: cell (c, r) holds x in [_sides[0][c], _sides[0][c + 1]) and z alike.
    std::vector<float> _sides[2];
    float _cellUnits = 1.0f;
    uint32_t _count[2] = {0, 0}; ///< columns and rows
    uint32_t _outside = 0;       ///< the outside cell's number
    size_t _members = 0;
};

template <class Visit>
void PlaceGrid::VisitCell(uint32_t cell, Visit&& visit) const {
    for (uint32_t member = _first[cell]; member != NoMember; member = _next[member])
        visit(_ids[member], static_cast<const engine::Transform&>(*_followers[member].transform));
}

template <class MayHold, class Visit>
void PlaceGrid::Search(engine::Vector3 here, MayHold&& mayHold, Visit&& visit) const {
    if (_members == 0) return;
    VisitCell(_outside, visit);
    if (_count[0] == 0 || _count[1] == 0) return;
    const int64_t columns = _count[0];
    const int64_t rows = _count[1];
    // Most searches of a small or distant grid end here.
    const Box whole = Span(0, _count[0] - 1, 0, _count[1] - 1);
    if (!mayHold(Nearest(here, whole), &whole)) return;
    const int64_t column = Clamped(0, here.x);
    const int64_t row = Clamped(1, here.z);
    const auto look = [&](int64_t c, int64_t r) {
        const auto x = static_cast<uint32_t>(c);
        const auto z = static_cast<uint32_t>(r);
        const Box box = Span(x, x, z, z);
        if (mayHold(Nearest(here, box), &box)) VisitCell(z * _count[0] + x, visit);
    };
    // Ring by ring around here's cell; past each ring, what is left lies in up to four strips around it.
    for (int64_t ring = 0;; ++ring) {
        const int64_t left = column - ring, right = column + ring, bottom = row - ring, top = row + ring;
        const int64_t from = std::max<int64_t>(left, 0), to = std::min<int64_t>(right, columns - 1);
        for (int64_t r = std::max<int64_t>(bottom, 0); r <= std::min<int64_t>(top, rows - 1); ++r) {
            if (r == bottom || r == top) {
                for (int64_t c = from; c <= to; ++c)
                    look(c, r);
            } else {
                if (left >= 0) look(left, r);
                if (right < columns) look(right, r);
            }
        }
        float nearest = std::numeric_limits<float>::infinity();
        bool beyond = false;
        const auto strip = [&](int64_t c0, int64_t c1, int64_t r0, int64_t r1) {
            beyond = true;
            nearest = std::min(nearest, Nearest(here, Span(static_cast<uint32_t>(c0), static_cast<uint32_t>(c1),
                                                           static_cast<uint32_t>(r0), static_cast<uint32_t>(r1))));
        };
        if (left > 0) strip(0, left - 1, 0, rows - 1);
        if (right < columns - 1) strip(right + 1, columns - 1, 0, rows - 1);
        if (bottom > 0) strip(from, to, 0, bottom - 1);
        if (top < rows - 1) strip(from, to, top + 1, rows - 1);
        if (!beyond || !mayHold(nearest, nullptr)) return;
    }
}

} // namespace game
