#include "game/ui/PanelFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

void PanelFitter::Start() {
    _panel = GetComponent<engine::RectTransform>();
    Fit();
}

void PanelFitter::Update() {
    const bool resized = _panel != nullptr && _panel->SizeDelta() != _fittedSize;
    if (resized || scene().screen.width != _fittedWidth || scene().screen.height != _fittedHeight) Fit();
}

void PanelFitter::Fit() {
    _fittedWidth = scene().screen.width;
    _fittedHeight = scene().screen.height;
    engine::Canvas* canvas = _panel != nullptr ? _panel->ParentCanvas() : nullptr;
    if (canvas == nullptr) return;
    const engine::Vector2 room = canvas->CanvasRect().size() * MostShare;
    const engine::Vector2 size = _panel->SizeDelta();
    _fittedSize = size;
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace game
