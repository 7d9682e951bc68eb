#pragma once

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/DenseCellPairs.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

/// Finds the boxes that may touch among boxes sorted into classes (the physics world's class is a layer and
/// whether the collider is a trigger). Only classes that meet are looked at together, so a class that meets
/// nothing of its own (fish that ignore fish) costs nothing however crowded. Two classes with few boxes
/// between them are tested box against box, eight of the larger side at a time, passing over each run of 32 of
/// them whose surrounding box misses (boxes added one after another tend to lie together, as a group of fish
/// does); larger ones go through a plain-array grid where they are spread
/// evenly, else through a hashed grid over the smaller side, queried with each box of the larger. Buffers are
/// kept between steps, so a steady scene allocates nothing.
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
    /// Adds a box under the caller's `id` in class `boxClass` (below ClassCount), straight into its class's sides.
    /// Inlined by force: it runs for every collider of every step.
    [[gnu::always_inline]] void Add(uint32_t id, const Bounds& bounds, uint32_t boxClass) {
        ClassBoxes& boxes = _classes[boxClass < ClassCount ? boxClass : ClassCount - 1];
        if (boxes.count == boxes.roomSize) [[unlikely]]
            Grow(boxes);
        const uint32_t at = boxes.count++;
        float* const side = boxes.sides.data();
        const size_t room = boxes.roomSize;
        side[at] = bounds.min.x;
        side[room + at] = bounds.min.y;
        side[2 * room + at] = bounds.min.z;
        side[3 * room + at] = bounds.max.x;
        side[4 * room + at] = bounds.max.y;
        side[5 * room + at] = bounds.max.z;
        boxes.ids[at] = id;
    }
    /// Appends to `out` every two boxes whose classes meet and whose bounds overlap or touch, each pair once,
    /// as (id, id) in no particular order.
    void FindPairs(const Meets& meets, std::vector<BroadPhase::Pair>& out);

private:
    using Box = DenseCellPairs::Box;

    // The boxes of one class in the order added, kept as six runs of sides (min x, y, z, max x, y, z) of
    // `roomSize` each, the first `count` of each in use, and their ids: a class tested against a crowd is read
    // as it is, eight boxes at a time. The room only grows, in whole strides, and its size is kept beside so a
    // box added is not a division away from knowing it fits. The boxes whole, for the ways that read them so,
    // are made when first asked for in a FindPairs.
    struct ClassBoxes {
        std::vector<float> sides;
        std::vector<uint32_t> ids;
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
    std::vector<uint8_t> _present; // classes with boxes, ascending
    std::vector<float> _sizeSamples;
    std::vector<uint32_t> _hits;
    DenseCellPairs _dense;
    BroadPhase _grid;
    float _cellSizeSetting = 0.0f;
};

} // namespace engine
