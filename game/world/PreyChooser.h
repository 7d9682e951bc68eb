#pragma once

#include "engine/core/Math.h"
#include "game/enums/CurrencyEnum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BaseFishModel;
class ClosedWalls;
struct FishAreaSO;

/// Distance between two points seen from above (x and z), world units.
inline float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

/// The autoplayer's choice of prey: of the free fish whose weight fits and that no closed wall hides, the
/// one worth most (experience and Soft) for the seconds of reaching and catching it; of equal ones, the
/// first in the list. A kind's worth is worked out when the wanted currencies change, not per fish, and a
/// fish whose kind could not beat the best so far even at no distance is passed over unread.
class PreyChooser {
public:
    /// The currencies an upgrade lacks, by CurrencyEnum value.
    using WantedCurrencies = std::array<bool, EnumNames<CurrencyEnum>::Entries.size()>;

    /// What a choice depends on besides the fish: the submarine's place and hold, its top speed (units a
    /// second, above zero) and the health a held fish loses a second (above zero).
    struct Reach {
        engine::Vector3 here{0.0f};
        int32_t room = 0;
        float topSpeed = 1.0f;
        float drainPerSecond = 1.0f;
    };

    /// The fish to choose from, in list order, with no currency wanted; at set-up (it allocates). A fish's
    /// kind is read here: the world gives each fish its kind when it builds it.
    void SetFish(std::span<BaseFishModel* const> fish);
    /// Counts a fish bringing a `wanted` currency (one with a positive reward) three times; allocates nothing.
    void SetWanted(const WantedCurrencies& wanted);
    /// The fish to head for now, or null; `walls` must have looked from `reach.here`. Allocates nothing.
    const BaseFishModel* Choose(const Reach& reach, ClosedWalls& walls);

private:
    struct Kind {
        const FishAreaSO* data;
        float worth = 1.0f;         ///< at least 1, wanted currencies counted
        float healthSeconds = 0.0f; ///< of this choice: the seconds a catch takes
        float bound = 0.0f;         ///< of this choice: no fish of the kind scores more
    };
    struct Entry {
        const BaseFishModel* fish;
        const engine::Transform* transform;
        uint32_t kind;
    };
    static constexpr size_t NoFish = SIZE_MAX;

    /// True when a fish at `index` scoring `score` would be chosen over the best so far.
    bool Beats(float score, size_t index) const {
        return score > _bestScore || (score == _bestScore && index < _bestIndex);
    }
    /// Makes the fish at `index`, at `there`, the best so far if it is free and beats it, unhidden; its kind can be
    /// chosen and no wall surely hides it.
    void Score(size_t index, engine::Vector3 there, const Reach& reach, const ClosedWalls& walls);

    std::vector<Kind> _kinds;
    std::vector<Entry> _entries;
    float _bestScore = 0.0f;
    size_t _bestIndex = 0;
    size_t _lastChosen = NoFish; ///< last choice's index: looked at first, it sets a high bar at once
};

} // namespace game
