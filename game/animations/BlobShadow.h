#pragma once

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SeaBedModel;

/// A soft shadow on the sea floor under its object: each frame it lays its shadow renderer flat on
/// the floor straight below, stretched along the object's heading, larger and fainter the higher
/// the object swims.
class BlobShadow : public engine::Component {
public:
    /// It only shapes the picture: a headless run skips it (see engine::Scene::SetHeadless).
    static constexpr bool PresentationOnly = true;

    /// `shadow` is drawn on `bed`; its size is `width` by `length` scene units right under the object.
    void Set(const SeaBedModel* bed, engine::MeshRenderer* shadow, float width, float length);

    void LateUpdate() override;

private:
    const SeaBedModel* _bed = nullptr;
    engine::MeshRenderer* _shadow = nullptr;
    float _width = 1.0f;
    float _length = 1.0f;
    float _darkness = 0.0f; ///< the shadow's alpha right on the floor
};

} // namespace game
