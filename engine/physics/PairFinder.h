#pragma once

#include "engine/physics/Bounds.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/DenseCellPairs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Finds the boxes that may touch among boxes sorted into classes (the physics world's class is a layer and
/// whether the collider is a trigger). Only classes that meet are looked at together, so a class that meets
/// nothing of its own (fish that ignore fish) costs nothing however crowded. Two classes with few boxes
/// between them are tested box against box, eight of the larger side at a time, passing over each run of 32 of
/// them whose surrounding box misses (boxes added one after another tend to lie together, as a group of fish
/// does), the larger side met a tile at a time by all the boxes of the smaller; larger ones go through a plain-array
/// grid where they are spread evenly, else through a hashed grid over the smaller side, queried with each box of the
/// larger. Buffers are kept between steps, so a steady scene allocates nothing.
class PairFinder {
public:
    /// Enough for the physics world's classes: 32 layers and one for any other number, trigger or not.
    static constexpr int ClassCount = 66;
    /// Entry [a][b] is true when boxes of classes a and b are wanted together; kept symmetric by the caller.
    using Meets = std::array<std::array<bool, ClassCount>, ClassCount>;

    /// Finest grid cell in world units; 0 (the default) picks it for each grid from the sizes of its boxes.
    void SetCellSize(float cellSizeUnits) { _cellSizeSetting = cellSizeUnits > 0.0f ? cellSizeUnits : 0.0f; }

    /// Forgets the boxes of the last step.
    void Begin();
    /// Adds a box under the caller's `id` in class `boxClass` (below ClassCount).
    void Add(uint32_t id, const Bounds& bounds, uint32_t boxClass);
    /// A sphere whose box a class holds: the box is its centre less and plus its radius on each axis.
    struct Sphere {
        Vector3 center;
        float radius;
    };
    /// Where the next sphere added goes, in the class last added to: held by the caller (in registers) while it
    /// adds, so that a run of spheres of one class (most colliders) costs a store each.
    struct SphereCursor {
        size_t boxClass = ClassCount; // wider than an id, so that writing one is known not to change it
        uint32_t* id = nullptr;       // the ids at the next place
        uint32_t* end = nullptr;      // the ids past the room
    };
    /// Adds the box around the sphere of `id` in class `boxClass` (below ClassCount), at `cursor`. The sphere is
    /// read from the spheres given to FindPairs, where the boxes of all spheres are worked out together, several
    /// at once; one whose centre or radius is not finite touches nothing. Spheres added with a cursor count once
    /// it is settled (Settle), which comes before anything else is added and before FindPairs. Inlined by force:
    /// it runs for most colliders of every step.
    [[gnu::always_inline]] void AddSphere(SphereCursor& cursor, uint32_t id, uint32_t boxClass) {
        if (boxClass != cursor.boxClass || cursor.id == cursor.end) [[unlikely]]
            MoveCursor(cursor, boxClass);
        *cursor.id = id;
        ++cursor.id;
    }
    /// Counts the spheres added at `cursor` in their class; the cursor starts afresh. Inlined, as the adding is,
    /// so that the cursor stays in registers.
    [[gnu::always_inline]] void Settle(SphereCursor& cursor) {
        if (cursor.boxClass < ClassCount) {
            ClassBoxes& boxes = _classes[cursor.boxClass];
            boxes.count = static_cast<uint32_t>(cursor.id - boxes.ids.data());
        }
        cursor = {};
    }
    /// Appends to `out` every two boxes whose classes meet and whose bounds overlap or touch, each pair once,
    /// as (id, id) in no particular order. `spheres`, by id, holds the sphere of every id added with AddSphere
    /// (and may be null without them); it is read here.
    void FindPairs(const Meets& meets, const Sphere* spheres, std::vector<BroadPhase::Pair>& out);
    /// The same for boxes added with Add alone.
    void FindPairs(const Meets& meets, std::vector<BroadPhase::Pair>& out) { FindPairs(meets, nullptr, out); }

private:
    using Box = DenseCellPairs::Box;

    // The boxes of one class in the order added, kept as six runs of sides (min x, y, z, max x, y, z) of
    // `roomSize` each, the first `count` of each in use, and their ids: a class tested against a crowd is read
    // as it is, eight boxes at a time. A sphere is added by its id alone, and its sides are filled in at the start
    // of FindPairs; a box added whole is also kept in `placedBoxes`, so that the few boxes are told from the many
    // spheres without a mark for each. The room only grows, in whole strides, and its size is kept beside so a
    // box added is not a division away from knowing it fits. The boxes whole, for the ways that read them so, are
    // made when first asked for in a FindPairs.
    struct PlacedBox {
        uint32_t at;
        Bounds bounds;
    };
    struct ClassBoxes {
        std::vector<float> sides;
        std::vector<uint32_t> ids;
        std::vector<PlacedBox> placedBoxes; // in the order added
        uint32_t count = 0;
        uint32_t roomSize = 0;
        std::vector<Box> whole;
        bool wholeMade = false;
        // The box around each stride of the sides, padded to whole lanes; made when first asked for.
        std::vector<float> strideSides;
        size_t strideRoom = 0;
        bool stridesMade = false;

        const float* Side(int side) const { return sides.data() + static_cast<size_t>(side) * roomSize; }
    };

    /// Settles `cursor` and moves it to the end of the class `boxClass`, with room for one more.
    [[gnu::always_inline]] void MoveCursor(SphereCursor& cursor, uint32_t boxClass) {
        Settle(cursor);
        ClassBoxes& boxes = BoxesOf(boxClass);
        if (boxes.count == boxes.roomSize) Grow(boxes);
        // A class past the last counts as the last; such a cursor is moved for every sphere, and still counts each.
        cursor.boxClass = static_cast<size_t>(&boxes - _classes.data());
        MarkUsed(cursor.boxClass);
        cursor.id = boxes.ids.data() + boxes.count;
        cursor.end = boxes.ids.data() + boxes.roomSize;
    }
    ClassBoxes& BoxesOf(uint32_t boxClass) { return _classes[boxClass < ClassCount ? boxClass : ClassCount - 1]; }
    /// Records that the class at `index` holds boxes since Begin.
    void MarkUsed(size_t index) { _used[index / 64] |= uint64_t{1} << (index % 64); }
    /// Calls `visit` with the index of each class added to since Begin, in ascending order.
    template <class Visit> void ForEachUsed(Visit&& visit) const {
        for (size_t word = 0; word < _used.size(); ++word) {
            for (uint64_t bits = _used[word]; bits != 0; bits &= bits - 1)
                visit(word * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
        }
    }
    /// The place of a box added to `boxes`, the room grown when full.
    [[gnu::always_inline]] static uint32_t NewPlace(ClassBoxes& boxes) {
        if (boxes.count == boxes.roomSize) [[unlikely]]
            Grow(boxes);
        return boxes.count++;
    }
    /// Fills in the sides of the spheres added to `boxes` from `spheres`, by id, and leaves out those whose centre
    /// or radius is not finite, keeping the others' order. `notFinite` is scratch space.
    static void MakeSphereSides(ClassBoxes& boxes, const Sphere* spheres, std::vector<uint32_t>& notFinite);
    /// Takes out of `boxes` the places in `notFinite` (ascending) that do not hold a box.
    static void DropNotFinite(ClassBoxes& boxes, const std::vector<uint32_t>& notFinite);
    /// The boxes of a class whole, made on first use in a FindPairs.
    const Box* Whole(ClassBoxes& boxes);
    void SelfPairs(ClassBoxes& boxes, std::vector<BroadPhase::Pair>& out);
    void CrossPairs(ClassBoxes& a, ClassBoxes& b, std::vector<BroadPhase::Pair>& out);
    /// Every box of `few` against every box of `many`.
    void TestFewAgainstMany(const ClassBoxes& few, ClassBoxes& many, std::vector<BroadPhase::Pair>& out);
    /// Builds the grid over `count` boxes.
    void BuildGrid(const Box* boxes, uint32_t count);

    [[gnu::noinline]] static void Grow(ClassBoxes& boxes);

    std::array<ClassBoxes, ClassCount> _classes;
    // The classes added to since Begin, a bit each: only they are looked at and made empty again, not all of them.
    std::array<uint64_t, (ClassCount + 63) / 64> _used{};
    std::vector<uint8_t> _present; // classes with boxes, ascending
    std::vector<float> _sizeSamples;
    std::vector<uint32_t> _hits;
    std::vector<uint32_t> _notFinite;
    bool _spheresPending = false; // the sides of the spheres added since Begin are still to be filled in
    DenseCellPairs _dense;
    BroadPhase _grid;
    float _cellSizeSetting = 0.0f;
};

} // namespace engine
