/*
 * Shows the local network's current advert as a canvas over the game. Build creates the widgets
 * once and connects the buttons; LateUpdate then asks the network what is shown and turns the
 * canvas on or off to match. Taps are only passed to the network, and the screen follows its
 * answer in a later LateUpdate.
 */
#include "engine/services/LocalAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

GameObject& Widget(Scene& scene, Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    // One point serves as both anchors and the pivot, so the widget keeps its given size around
    // it. The panel in Build uses opposite corners instead, to stretch with its parent.
    object.AddComponent<RectTransform>().Set(anchor, anchor, anchor, position, size);
    return object;
}

Text& Label(GameObject& object, const char* text, float fontSize, Color color) {
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

} // namespace

LocalAdScreen& LocalAdScreen::Build(Scene& world, LocalAdNetwork& network) {
    GameObject& root = world.CreateGameObject("Advert screen");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = SortingOrder;
    // Starts disabled, because LateUpdate takes the change to enabled as the moment to set the
    // title and the close button.
    canvas.SetEnabled(false);
    LocalAdScreen& screen = root.AddComponent<LocalAdScreen>();
    screen._network = &network;
    screen._canvas = &canvas;
    GameObject& panel = world.CreateGameObject("Advert", &root.transform());
    panel.AddComponent<RectTransform>().Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel.AddComponent<Image>().color = {0.05f, 0.05f, 0.08f, 1.0f};
    screen._panel = &panel.AddComponent<Button>();
    screen._panel->onClick.Add(&screen, &LocalAdScreen::OnClick);

    screen._title = &Label(Widget(world, panel.transform(), "Title", {0.5f, 0.6f}, {0.0f, 0.0f}, {1000.0f, 120.0f}),
                    "Advertisement", 84.0f, Color::White());
    screen._countdown = &Label(Widget(world, panel.transform(), "Countdown", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 80.0f}),
                        "", 54.0f, {0.8f, 0.85f, 0.95f, 1.0f});
    GameObject& close = Widget(world, panel.transform(), "Close", {0.5f, 0.3f}, {0.0f, 0.0f}, {560.0f, 130.0f});
    close.AddComponent<Image>().color = {0.75f, 0.2f, 0.2f, 1.0f};
    screen._close = &close.AddComponent<Button>();
    screen._close->onClick.Add(&screen, &LocalAdScreen::OnClose);
    Label(Widget(world, close.transform(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 130.0f}),
          "Close (no reward)", 48.0f, Color::White());
    return screen;
}

void LocalAdScreen::OnDestroy() {
    // The button holds a pointer to this screen, which must be gone before the screen is. The
    // pointers are null if Build did not set them.
    if (_panel != nullptr) _panel->onClick.Remove(this, &LocalAdScreen::OnClick);
    if (_close != nullptr) _close->onClick.Remove(this, &LocalAdScreen::OnClose);
}

bool LocalAdScreen::IsShown() const { return _canvas != nullptr && _canvas->IsEnabled(); }

void LocalAdScreen::LateUpdate() {
    const std::optional<ShownAdvert> shown = _network != nullptr ? _network->Shown() : std::nullopt;
    if (!shown) {
        if (_canvas->IsEnabled()) _canvas->SetEnabled(false);
        // Forgets the last number, so the next advert writes its countdown even if it starts on
        // the same second.
        _shownSeconds = -1;
        return;
    }
    if (!_canvas->IsEnabled()) {
        _canvas->SetEnabled(true);
        _title->text = shown->rewarded ? "Rewarded advert" : "Advertisement";
        // Only a rewarded advert can be closed early, so an interstitial hides the button.
        _close->gameObject().SetActive(shown->rewarded);
    }
    // The text changes once a second, written in place: a shown advert allocates nothing a frame.
    const int seconds = static_cast<int>(std::ceil(shown->secondsLeft));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    char line[48] = "Ends in ";
    // The digits start after the 8 characters of "Ends in ", and the space kept at the end leaves
    // room for the unit: 15 gives "Ends in 15 s". The text is assigned by its range, so it needs
    // no terminator.
    char* end = std::to_chars(line + 8, line + sizeof(line) - 3, seconds).ptr;
    *end++ = ' ';
    *end++ = 's';
    _countdown->text.assign(line, end);
}

void LocalAdScreen::OnClose() {
    if (_network != nullptr) _network->CloseShown();
}

void LocalAdScreen::OnClick() {
    if (_network != nullptr) _network->ClickShown();
}

} // namespace engine
