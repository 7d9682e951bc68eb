#pragma once

#include "engine/core/Component.h"

namespace engine {

class Button;
class Canvas;
class LocalAdNetwork;
class Text;

/// The local advert network's own screen: while an advert shows, a panel over the whole game with
/// its kind and a countdown; a tap on it counts as a click, and a rewarded advert has a close
/// button that ends it early without its reward. It sits above every other canvas and takes every
/// press while shown.
class LocalAdScreen : public Component {
public:
    /// The screen of `network` (which must outlive it), with its widgets, as a new object of `scene`.
    static LocalAdScreen& Build(Scene& scene, LocalAdNetwork& network);

    /// True while an advert is on screen.
    bool IsShown() const;
    /// The button that closes a rewarded advert early (shown only for those).
    Button* CloseButton() const { return _close; }

    void OnDestroy() override;
    void LateUpdate() override;

    /// Drawn above the game's own screens.
    static constexpr int SortingOrder = 1000;

private:
    void OnClose();
    void OnClick();

    LocalAdNetwork* _network = nullptr;
    Canvas* _canvas = nullptr;
    Text* _title = nullptr;
    Text* _countdown = nullptr;
    Button* _panel = nullptr;
    Button* _close = nullptr;
    int _shownSeconds = -1; ///< the whole seconds the countdown shows; -1 before the first
};

} // namespace engine
