#pragma once

// Worlds the benchmarks play: the shipped content, as it stands or with its sea filled with more fish,
// built headless on an empty store kept in memory and played by the autoplayer.

#include "engine/core/Log.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"
#include "game/world/HeadlessWorld.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bench {

inline constexpr float Frame = 1.0f / 60.0f;

/// The shipped content; empty (and an error logged) when it cannot be read.
inline game::GameContent ShippedContent() {
    std::string error;
    std::optional<game::GameContent> content = game::LoadGameContent(game::ContentDirectory(), error);
    if (!content) {
        engine::Log::Error(error);
        return {};
    }
    return std::move(*content);
}

/// The shipped sea with every group's counts scaled so that about `total` fish swim in it.
inline game::GameContent ScaledSea(int32_t total) {
    game::GameContent content = ShippedContent();
    int64_t shipped = 0;
    for (const game::FishGroupContent& group : content.world.fishGroups) {
        for (const auto& [kind, count] : group.fish)
            shipped += count;
    }
    if (shipped == 0) return content;
    for (game::FishGroupContent& group : content.world.fishGroups) {
        for (auto& [kind, count] : group.fish)
            count = static_cast<int32_t>(std::llround(static_cast<double>(count) * total / static_cast<double>(shipped)));
    }
    return content;
}

/// The shipped sea with its groups replaced by one crowd of `count` dories spread over an area that grows
/// with the crowd, so the density stays about the same.
inline game::GameContent Crowd(int32_t count) {
    game::GameContent content = ShippedContent();
    const game::FishKindContent* dory = content.FindFishKind("dory");
    if (dory == nullptr) return content;
    auto crowd = std::make_shared<game::FishAreaSO>(*dory->data);
    crowd->AreaRadius = 6.0f * std::sqrt(static_cast<float>(count));
    game::FishKindContent& kind = content.fishKinds.front();
    kind = *dory;
    kind.id = "crowd";
    kind.data = crowd;
    content.world.fishGroups = {{"Crowd", {0.0f, 1.4f, 0.0f}, true, {{"crowd", count}}}};
    content.world.bigFish.clear();
    return content;
}

/// A started world played by the autoplayer, headless: nothing is drawn, as in `deephaul sim`.
struct PlayedWorld : game::HeadlessWorld {
    explicit PlayedWorld(game::GameContent worldContent) : HeadlessWorld(std::move(worldContent)) {
        AddAutoPlayer();
        scene.SetHeadless(true);
        scene.Start();
    }
};

} // namespace bench
