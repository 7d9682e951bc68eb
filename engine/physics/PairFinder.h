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
/// between them are tested box against box; larger ones go through a plain-array grid where they are spread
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
    /// Adds a box under the caller's `id` in class `boxClass` (below ClassCount), straight into its class's list.
    /// Inlined by force: it runs for every collider of every step.
    [[gnu::always_inline]] void Add(uint32_t id, const Bounds& bounds, uint32_t boxClass) {
        ClassBoxes& boxes = _classes[boxClass < ClassCount ? boxClass : ClassCount - 1];
        if (boxes.count == boxes.roomSize) [[unlikely]]
            Grow(boxes);
        // Field by field: a whole box built aside and copied makes the compiler write it in pieces and read it
        // back at once, which the processor cannot forward and waits for.
        Box& box = boxes.room[boxes.count++];
        box.bounds.min.x = bounds.min.x;
        box.bounds.min.y = bounds.min.y;
        box.bounds.min.z = bounds.min.z;
        box.bounds.max.x = bounds.max.x;
        box.bounds.max.y = bounds.max.y;
        box.bounds.max.z = bounds.max.z;
        box.id = id;
    }
    /// Appends to `out` every two boxes whose classes meet and whose bounds overlap or touch, each pair once,
    /// as (id, id) in no particular order.
    void FindPairs(const Meets& meets, std::vector<BroadPhase::Pair>& out);

private:
    using Box = DenseCellPairs::Box;

    void SelfPairs(const Box* boxes, uint32_t count, std::vector<BroadPhase::Pair>& out);
    void CrossPairs(const Box* a, uint32_t countA, const Box* b, uint32_t countB, std::vector<BroadPhase::Pair>& out);
    /// Every box of `few` against every box of `many`.
    void TestFewAgainstMany(const Box* few, uint32_t fewCount, const Box* many, uint32_t manyCount,
                            std::vector<BroadPhase::Pair>& out);
    /// Builds the grid over `count` boxes.
    void BuildGrid(const Box* boxes, uint32_t count);

    // The boxes of one class in the order added: the first `count` of `room`, which only grows (its size kept
    // beside, so a box added is not a division away from knowing it fits).
    struct ClassBoxes {
        std::vector<Box> room;
        uint32_t count = 0;
        uint32_t roomSize = 0;
    };

    [[gnu::noinline]] static void Grow(ClassBoxes& boxes);

    std::array<ClassBoxes, ClassCount> _classes;
    std::vector<uint8_t> _present; // classes with boxes, ascending
    std::vector<float> _sizeSamples;
    std::vector<uint32_t> _hits;
    std::vector<float> _minX, _minY, _minZ, _maxX, _maxY, _maxZ; // the many boxes' sides, padded
    const Box* _sidesOf = nullptr; // the boxes laid out in the sides in this FindPairs, and how many
    uint32_t _sidesCount = 0;
    DenseCellPairs _dense;
    BroadPhase _grid;
    float _cellSizeSetting = 0.0f;
};

} // namespace engine
