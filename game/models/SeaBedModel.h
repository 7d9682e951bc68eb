#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/art/SeaFloor.h"

#include <vector>

namespace game {

/// The shape of the sea floor as it is drawn: pieces of relief laid side by side, each over a
/// rectangle of x and z. Things that sit on the floor or cast a shadow on it ask it for its height.
class SeaBedModel : public engine::Component {
public:
    /// Adds a piece over [min, max] (x and z): its middle plane at `baseHeight`, its relief
    /// `shape` stretched over the rectangle and `relief` units tall, as the floor mesh is drawn.
    void AddPatch(engine::Vector2 min, engine::Vector2 max, float baseHeight, float relief, const art::SeaFloor& shape);

    /// The floor's world height at (x, z): the first piece that covers the point, or the first
    /// piece's middle plane where none does (0 without pieces).
    float HeightAt(float x, float z) const;

private:
    struct Patch {
        engine::Vector2 min;
        engine::Vector2 max;
        float baseHeight;
        float relief;
        art::SeaFloor shape;
    };
    std::vector<Patch> _patches;
};

} // namespace game
