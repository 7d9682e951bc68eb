#include "game/world/PlaceGrid.h"

#include <cmath>

namespace game {
namespace {

// About this many members to a cell: few enough that a search reads little beyond the members it needs, many
// enough that a member seldom crosses into another cell.
constexpr size_t MembersPerCell = 2;
// No more columns or rows than this, however spread out the members stand.
constexpr uint32_t MostAlongAxis = 4096;

} // namespace

void PlaceGrid::Hold(std::span<engine::Transform* const> members, std::span<const uint32_t> ids, float marginUnits) {
    Release();
    const size_t count = std::min(members.size(), ids.size());
    _ids.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
    _followers = std::make_unique<Follower[]>(count);
    _next.assign(count, NoMember);
    _previous.assign(count, NoMember);
    _members = count;

    // The rectangle the members stand in now, grown by the margin: where they are expected to stay.
    float low[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float high[2] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const engine::Transform* member : members.first(count)) {
        const engine::Vector3 place = member->Position();
        if (!std::isfinite(place.x) || !std::isfinite(place.z)) continue;
        low[0] = std::min(low[0], place.x);
        high[0] = std::max(high[0], place.x);
        low[1] = std::min(low[1], place.z);
        high[1] = std::max(high[1], place.z);
    }
    const float margin = marginUnits > 0.0f && std::isfinite(marginUnits) ? marginUnits : 0.0f;
    float extent[2];
    for (int axis = 0; axis < 2; ++axis) {
        // A unit more than the margin, so members standing in one line still have room to move.
        low[axis] -= margin + 1.0f;
        high[axis] += margin + 1.0f;
        extent[axis] = high[axis] - low[axis];
    }
    // Without a member at a finite place, or spread too far for the sides to be told apart, all stand outside.
    if (std::isfinite(extent[0]) && std::isfinite(extent[1]) && extent[0] > 0.0f && extent[1] > 0.0f) {
        const float cells = static_cast<float>(std::max<size_t>(count / MembersPerCell, 1));
        _cellUnits = std::max({std::sqrt(extent[0] * extent[1] / cells), extent[0] / static_cast<float>(MostAlongAxis),
                               extent[1] / static_cast<float>(MostAlongAxis)});
        for (int axis = 0; axis < 2; ++axis) {
            const float along = std::ceil(extent[axis] / _cellUnits);
            _count[axis] = std::clamp(static_cast<uint32_t>(along), 1u, MostAlongAxis);
            std::vector<float>& sides = _sides[axis];
            sides.resize(_count[axis] + 1);
            for (uint32_t i = 0; i <= _count[axis]; ++i)
                sides[i] = low[axis] + _cellUnits * static_cast<float>(i);
            sides.back() = std::max(sides.back(), high[axis]);
        }
    } else {
        _count[0] = _count[1] = 0;
    }
    _outside = _count[0] * _count[1];
    _first.assign(_outside + 1, NoMember);

    for (uint32_t member = 0; member < count; ++member) {
        Follower& follower = _followers[member];
        follower.grid = this;
        follower.transform = members[member];
        follower.member = member;
        follower.column = OutsideColumn;
        Link(member, _outside);
        Follow(follower, follower.transform->Position());
        follower.transform->SetListener(&follower);
    }
}

void PlaceGrid::Release() {
    for (size_t member = 0; member < _members; ++member)
        _followers[member].transform->SetListener(nullptr);
    _members = 0;
    _followers.reset();
    _ids.clear();
    _next.clear();
    _previous.clear();
    _first.clear();
    _count[0] = _count[1] = 0;
    _outside = 0;
}

void PlaceGrid::Follow(Follower& follower, engine::Vector3 place) {
    const uint32_t was = follower.column == OutsideColumn ? _outside : follower.row * _count[0] + follower.column;
    const uint32_t cell = CellOf(place);
    if (cell != was) {
        Unlink(follower.member, was);
        Link(follower.member, cell);
    }
    const bool outside = cell == _outside;
    follower.column = outside ? OutsideColumn : static_cast<uint16_t>(cell % _count[0]);
    follower.row = outside ? 0 : static_cast<uint16_t>(cell / _count[0]);
}

uint32_t PlaceGrid::Clamped(int axis, float value) const {
    const std::vector<float>& sides = _sides[axis];
    const uint32_t count = _count[axis];
    // A first guess from the cell size, then set right against the sides themselves, which decide.
    const float guess = (value - sides[0]) / _cellUnits;
    uint32_t i = guess > 0.0f ? (guess < static_cast<float>(count) ? static_cast<uint32_t>(guess) : count - 1) : 0;
    while (i > 0 && value < sides[i])
        --i;
    while (i + 1 < count && value >= sides[i + 1])
        ++i;
    return i;
}

uint32_t PlaceGrid::CellOf(engine::Vector3 point) const {
    if (_outside == 0) return _outside;
    // Written so that NaN lies outside too.
    const bool inside = point.x >= _sides[0].front() && point.x < _sides[0].back() && point.z >= _sides[1].front() &&
                        point.z < _sides[1].back();
    if (!inside) return _outside;
    return Clamped(1, point.z) * _count[0] + Clamped(0, point.x);
}

void PlaceGrid::Link(uint32_t member, uint32_t cell) {
    const uint32_t first = _first[cell];
    _next[member] = first;
    _previous[member] = NoMember;
    if (first != NoMember) _previous[first] = member;
    _first[cell] = member;
}

void PlaceGrid::Unlink(uint32_t member, uint32_t cell) {
    const uint32_t next = _next[member];
    const uint32_t previous = _previous[member];
    if (previous != NoMember) {
        _next[previous] = next;
    } else {
        _first[cell] = next;
    }
    if (next != NoMember) _previous[next] = previous;
}

} // namespace game
