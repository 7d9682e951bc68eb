/*
 * Shrinks the panel through its local scale until it fits its share of the canvas. Start finds the
 * panel and the UI system and fits once. After that Update returns early while nothing relevant
 * has changed, and otherwise lets NeedsFit decide whether Fit runs again.
 */
#include "game/ui/PanelFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace game {

void PanelFitter::Start() {
    _panel = GetComponent<engine::RectTransform>();
    _ui = scene().GetSystem<engine::UISystem>();
    Fit();
}

void PanelFitter::Update() {
    if (_fitted && _ui != nullptr && _ui->SizeWrites() == _fittedAtSizeWrites && scene().screen.width == _fittedWidth &&
        scene().screen.height == _fittedHeight) {
        return;
    }
    if (NeedsFit()) Fit();
    // A fit that found no canvas leaves the panel to be looked at again next frame.
    _fitted = !NeedsFit();
    if (_ui != nullptr) _fittedAtSizeWrites = _ui->SizeWrites();
}

bool PanelFitter::NeedsFit() const {
    const bool resized = _panel != nullptr && _panel->SizeDelta() != _fittedSize;
    return resized || scene().screen.width != _fittedWidth || scene().screen.height != _fittedHeight;
}

void PanelFitter::Fit() {
    _fittedWidth = scene().screen.width;
    _fittedHeight = scene().screen.height;
    engine::Canvas* canvas = _panel != nullptr ? _panel->ParentCanvas() : nullptr;
    // Leaves before _fittedSize is stored, so NeedsFit can still report the panel as not fitted.
    if (canvas == nullptr) return;
    const engine::Vector2 room = canvas->CanvasRect().size() * MostShare;
    const engine::Vector2 size = _panel->SizeDelta();
    // Stored even for an empty size, which cannot be divided by and is not worth retrying until it
    // changes.
    _fittedSize = size;
    if (!(size.x > 0.0f && size.y > 0.0f)) return;
    // On a 1000 x 500 canvas the room is 960 x 480, so an 800 x 600 panel gets min(1, 1.2, 0.8) =
    // 0.8 and is drawn at 640 x 480.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace game
