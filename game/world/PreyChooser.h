#pragma once

#include "engine/core/Math.h"
#include "game/enums/CurrencyEnum.h"
#include "game/world/PlaceGrid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BaseFishModel;
class ClosedWalls;
struct FishAreaSO;

/// The autoplayer's choice of prey: of the free fish whose weight fits and that no closed wall hides, the
/// one worth most (experience and Soft) for the seconds of reaching and catching it; of equal ones, the
/// first in the list. A kind's worth is worked out when the wanted currencies change, not per fish, and the fish
/// of a kind that could not beat the best so far even at no distance are passed over unread. In a sea so full
/// that a pass over its fish would wait on the memory, each kind's fish are kept in a grid by place that follows
/// their moves, so a choice reads only those near enough to beat the best so far.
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

    PreyChooser() = default;
    PreyChooser(const PreyChooser&) = delete;
    PreyChooser& operator=(const PreyChooser&) = delete;

    /// Below this many fish they are read one by one: their objects lie in the caches nearest the core, and being
    /// told of their every move would cost more than reading them once a choice.
    static constexpr size_t FollowedSeaFish = 8192;

    /// The fish to choose from, in list order, with no currency wanted; at set-up (it allocates). A fish's
    /// kind is read here: the world gives each fish its kind when it builds it. With at least `followedFrom`
    /// fish they are followed in grids: the chooser listens to their transforms (which must have no other
    /// listener) until Forget, which must come before any of them is destroyed, and a fish is moved through its
    /// own transform, never by moving its parent.
    void SetFish(std::span<BaseFishModel* const> fish, size_t followedFrom = FollowedSeaFish);
    /// Stops listening to the fish and forgets them; allocates nothing.
    void Forget();
    /// Counts a fish bringing a `wanted` currency (one with a positive reward) three times; allocates nothing.
    void SetWanted(const WantedCurrencies& wanted);
    /// The fish to head for now, or null; `walls` must have looked from `reach.here`. Allocates nothing.
    const BaseFishModel* Choose(const Reach& reach, ClosedWalls& walls);

private:
    struct Member {
        const engine::Transform* transform;
        uint32_t index; ///< in the list
    };
    struct Kind {
        const FishAreaSO* data;
        float worth = 1.0f;         ///< at least 1, wanted currencies counted
        float healthSeconds = 0.0f; ///< of this choice: the seconds a catch takes
        float bound = 0.0f;         ///< of this choice: no fish of the kind scores more
        bool falls = true;          ///< of this choice: a farther fish of the kind never scores more
        std::vector<Member> members;       ///< read fish by fish: the kind's fish in list order
        std::unique_ptr<PlaceGrid> places; ///< followed in a grid: the kind's fish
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
    /// The score of a fish of `kind` at `distance`: the very expression every fish is scored by, so that a bound
    /// worked out with a distance no fish exceeds is never below a fish's score.
    static float ScoreAt(const Kind& kind, float distance, const Reach& reach) {
        return kind.worth / (distance / reach.topSpeed + kind.healthSeconds + 1.0f);
    }
    /// Makes the fish of `kind` at `index`, at `there`, the best so far if it beats it, is free and no closed wall
    /// hides it; its kind can be chosen. True when it did.
    bool Consider(const Kind& kind, size_t index, engine::Vector3 there, const Reach& reach, ClosedWalls& walls);
    /// A squared horizontal distance beyond which no fish of `kind` beats the best so far (infinity while any may).
    float Beyond(const Kind& kind, const Reach& reach) const;
    /// Works out each kind's seconds and bound for `reach`.
    void Weigh(const Reach& reach);
    /// Scores each fish of `kind` that may beat the best so far, the kind read fish by fish.
    void ScoreEach(const Kind& kind, const Reach& reach, ClosedWalls& walls);
    /// The same for a kind followed in a grid.
    void ScoreNear(const Kind& kind, const Reach& reach, ClosedWalls& walls);

    std::vector<Kind> _kinds;
    std::vector<Entry> _entries;
    float _bestScore = 0.0f;
    size_t _bestIndex = 0;
    size_t _lastChosen = NoFish; ///< last choice's index: looked at first, it sets a high bar at once
    /// What the kinds' seconds and bounds were last worked out from: while a choice's reach gives the same, and no
    /// currency wanted changed, they stand.
    struct Weighing {
        uint32_t drainBits = 0; ///< the drain a second, bit for bit
        int32_t room = 0;
        bool moving = false; ///< the top speed above zero
        bool current = false;
    };
    Weighing _weighing;
};

} // namespace game
