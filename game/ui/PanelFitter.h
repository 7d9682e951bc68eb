#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {
class RectTransform;
class UISystem;
} // namespace engine

namespace game {

/// Keeps a screen's panel inside its canvas: on a canvas too small for it (a wide screen's short
/// height) the panel is scaled down as a whole to fit, with a margin; never up. It looks again
/// whenever the screen's size or the panel's own size changes.
class PanelFitter : public engine::Component {
public:
    /// Share of the canvas the panel may take at most, each way.
    static constexpr float MostShare = 0.96f;

    void Start() override;
    void Update() override;

private:
    void Fit();

    /// True when the panel's size or the screen's is not the one last fitted to.
    bool NeedsFit() const;

    engine::RectTransform* _panel = nullptr; ///< found at the start
    int _fittedWidth = -1;
    int _fittedHeight = -1;
    engine::Vector2 _fittedSize{-1.0f};
    // The scene's UISystem, found at the start, and its count of size writes when the last look found the panel
    // fitted: while that count stands and the screen is the one fitted to, the panel's size is not read again.
    const engine::UISystem* _ui = nullptr;
    uint64_t _fittedAtSizeWrites = 0;
    bool _fitted = false;
};

} // namespace game
