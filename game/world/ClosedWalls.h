#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "game/world/PlaceGrid.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace game {

class LevelWallController;

/// The walls that may stand between the submarine and a point of the sea, seen from above. A wall's box is
/// found once (a closed wall stays where it stands); LookFrom gathers the closed ones and works out what
/// depends on the submarine's place only, so the test of each point does no more than it must.
class ClosedWalls {
public:
    /// Adds a wall whose closed box covers `box`; at set-up (it may allocate).
    void Add(const LevelWallController* wall, const engine::Bounds& box);
    /// Looks from `here` at the walls closed now; allocates nothing once every wall has been added.
    void LookFrom(engine::Vector3 here);
    /// True when a wall closed at the last LookFrom stands across the straight way from there to `point`.
    bool Hide(engine::Vector3 point) const;
    /// True when Hide surely is: a closed wall's box spans the way's side to side on one axis and both ends
    /// lie within it on the other. A few compares, so it costs a fraction of Hide; false says nothing.
    bool SurelyHide(engine::Vector3 point);
    /// True when the shadow the last surely hidden point lay in holds `point` too: the first and cheapest test
    /// SurelyHide makes, which a shoal's fish mostly pass together. False says nothing.
    bool InLastShadow(engine::Vector3 point) const {
        return Holds(_lastHit, point);
    }
    /// True when SurelyHide is for every point of `box` (its high sides left out): the box lies in the shadow
    /// of a closed wall thick enough that no way into it runs along it.
    bool SurelyHide(const PlaceGrid::Box& box) const;

private:
    /// Below this change on an axis a way runs along a slab, not across it.
    static constexpr float ParallelDelta = 1e-6f;

    struct Wall {
        const LevelWallController* wall;
        engine::Bounds box;
    };
    /// A closed wall's box across x and z, and where the start lies against each of its slabs.
    struct Closed {
        float low[2];
        float high[2];
        float toLow[2];  ///< the slab's low side minus the start
        float toHigh[2]; ///< the slab's high side minus the start
        bool within[2];    ///< the start between the sides, or on one
    };
    /// Where a point lies that a closed wall surely hides from the start: beyond the wall's far side on the
    /// axis `across`, within the wall on the other.
    struct Shadow {
        float low[2];
        float high[2];
        int across;
        /// The wall is so thin across that a hidden point's way may run along the axis; for a thicker one every
        /// way from the start into the shadow crosses it by at least the thickness.
        bool thin;
    };
    /// Holds no point: its low sides lie above its high ones.
    static constexpr Shadow NoShadow{{1.0f, 1.0f}, {0.0f, 0.0f}, 0, false};

    void AddShadows(const Closed& closed);
    /// True when `point` lies in `shadow`, away from the start's line along a thin wall.
    bool Holds(const Shadow& shadow, engine::Vector3 point) const {
        const float ends[2] = {point.x, point.z};
        return ends[0] >= shadow.low[0] && ends[0] <= shadow.high[0] && ends[1] >= shadow.low[1] &&
               ends[1] <= shadow.high[1] &&
               (!shadow.thin || !(std::abs(ends[shadow.across] - _start[shadow.across]) < ParallelDelta));
    }

    std::vector<Wall> _walls;
    std::vector<Closed> _closed;  ///< of the walls closed at the last LookFrom
    std::vector<Shadow> _shadows; ///< of the walls closed at the last LookFrom
    size_t _lastShadow = 0;       ///< the shadow the last hidden point lay in
    Shadow _lastHit = NoShadow;   ///< a copy of it, or one holding no point
    float _start[2] = {0.0f, 0.0f};
};

inline bool ClosedWalls::SurelyHide(engine::Vector3 point) {
    // Rounding keeps the order of the slab test's quotients: a way across a slab from side to side enters and
    // leaves it between 0 and 1, and one within a slab from end to end is in it from 0 to 1, so Hide answers
    // true. A way too short to cross is left to Hide.
    const auto hides = [&](const Shadow& shadow) { return Holds(shadow, point); };
    // Starting where the last hidden point lay: the fish of a shoal are hidden by the same wall.
    const size_t count = _shadows.size();
    for (size_t i = _lastShadow; i < count; ++i) {
        if (!hides(_shadows[i])) continue;
        _lastShadow = i;
        _lastHit = _shadows[i];
        return true;
    }
    for (size_t i = 0; i < _lastShadow; ++i) {
        if (!hides(_shadows[i])) continue;
        _lastShadow = i;
        _lastHit = _shadows[i];
        return true;
    }
    return false;
}

} // namespace game
