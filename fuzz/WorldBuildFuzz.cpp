// Building and playing a world from content, one file at a time replaced by the input (see
// ShippedContent.h). Content the reader accepts must build and play a few frames with the
// autoplayer steering, within the limits the reader enforces (no stall, no memory blow-up, no
// undefined arithmetic under the sanitizers), with the submarine kept at a finite place.

#include "engine/core/GameObject.h"
#include "fuzz/ShippedContent.h"
#include "game/world/HeadlessWorld.h"

#include <cmath>

namespace {

// Enough for every component to start, the physics to step and the autoplayer to steer.
constexpr int Frames = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    if (size == 0) return 0;
    std::string error;
    std::optional<game::GameContent> content = game::ReadGameContent(fuzz::TextsWithInput(data, size), error);
    if (!content) return 0;

    game::HeadlessWorld sea(std::move(*content));
    sea.AddAutoPlayer();
    sea.scene.Start();
    for (int frame = 0; frame < Frames; ++frame)
        sea.scene.Tick(1.0f / 60.0f);
    const engine::Vector3 place = sea.world.submarine->transform().Position();
    fuzz::Check(std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z),
                "the submarine stays at a finite place");
    return 0;
}
