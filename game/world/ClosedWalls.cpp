/*
 * Answers whether a closed wall cuts the straight way from a start to a point, using x and z only.
 * Walls are added first; LookFrom then rebuilds the closed boxes and their shadows for one start,
 * and the queries work on that snapshot until the next LookFrom. SurelyHide compares a box with
 * the shadows alone, while Hide runs a full slab test over each closed box until one is crossed.
 */
#include "game/world/ClosedWalls.h"

#include "game/controllers/LevelWallController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {
void ClosedWalls::Add(const LevelWallController* wall, const engine::Bounds& box) {
    _walls.push_back({wall, box});
    _closed.reserve(_walls.size());
    // A wall casts at most one shadow per axis, so room for two per wall lets LookFrom refill the
    // list without allocating.
    _shadows.reserve(_walls.size() * 2);
}

void ClosedWalls::LookFrom(engine::Vector3 here) {
    _start[0] = here.x;
    _start[1] = here.z;
    _closed.clear();
    _shadows.clear();
    // The remembered shadow belongs to the former start; kept, it would let InLastShadow answer
    // for a place already left.
    _lastShadow = 0;
    _lastHit = NoShadow;
    for (const Wall& wall : _walls) {
        if (wall.wall->IsOpened()) continue;
        Closed closed{{wall.box.min.x, wall.box.min.z}, {wall.box.max.x, wall.box.max.z}, {}, {}, {}};
        for (int axis = 0; axis < 2; ++axis) {
            closed.toLow[axis] = closed.low[axis] - _start[axis];
            closed.toHigh[axis] = closed.high[axis] - _start[axis];
            closed.within[axis] = !(_start[axis] < closed.low[axis] || _start[axis] > closed.high[axis]);
        }
        _closed.push_back(closed);
        AddShadows(closed);
    }
}

void ClosedWalls::AddShadows(const Closed& closed) {
    constexpr float Far = std::numeric_limits<float>::infinity();
    for (int across = 0; across < 2; ++across) {
        const int other = 1 - across;
        // With a wall at x 2 to 4 and z 0 to 10 and the start at (0, 5), z is within, so the
        // shadow covers x from 4 on and z 0 to 10.
        if (!closed.within[other]) continue;
        Shadow shadow{};
        shadow.across = across;
        // A way into the shadow runs from one side of the wall to beyond the other, so it spans at least the
        // thickness, and rounding keeps that order: past the smallest change Hide tells from a parallel way, none
        // is parallel.
        shadow.thin = !(closed.high[across] - closed.low[across] >= ParallelDelta);
        shadow.low[other] = closed.low[other];
        shadow.high[other] = closed.high[other];
        if (_start[across] <= closed.low[across]) {
            shadow.low[across] = closed.high[across];
            shadow.high[across] = Far;
        } else if (_start[across] >= closed.high[across]) {
            shadow.low[across] = -Far;
            shadow.high[across] = closed.low[across];
        } else {
            continue;
        }
        _shadows.push_back(shadow);
    }
}

bool ClosedWalls::SurelyHide(const PlaceGrid::Box& box) const {
    return std::any_of(_shadows.begin(), _shadows.end(), [&](const Shadow& shadow) {
        return !shadow.thin && box.low[0] >= shadow.low[0] && box.high[0] <= shadow.high[0] &&
               box.low[1] >= shadow.low[1] && box.high[1] <= shadow.high[1];
    });
}

bool ClosedWalls::Hide(engine::Vector3 point) const {
    const float ends[2] = {point.x, point.z};
    for (const Closed& closed : _closed) {
        // The slab test on the way from the start (t = 0) to the point (t = 1).
        float enter = 0.0f;
        float leave = 1.0f;
        bool crosses = true;
        for (int axis = 0; axis < 2 && crosses; ++axis) {
            const float delta = ends[axis] - _start[axis];
            if (std::abs(delta) < ParallelDelta) {
                crosses = closed.within[axis];
                continue;
            }
            // For a slab from 2 to 4, a start at 0 and a point at 8, the way is inside from t =
            // 0.25 to 0.5. A negative delta reverses the two, hence the swap.
            float t0 = closed.toLow[axis] / delta;
            float t1 = closed.toHigh[axis] / delta;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            crosses = !(enter > leave);
        }
        if (crosses) return true;
    }
    return false;
}

} // namespace game
