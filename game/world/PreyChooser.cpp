#include "game/world/PreyChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data-assets/FishAreaSO.h"
#include "game/models/BaseFishModel.h"
#include "game/world/ClosedWalls.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace game {
namespace {

// How much more a fish is worth while it carries a currency an upgrade lacks.
constexpr float WantedFactor = 3.0f;
// The bound of a kind whose fish cannot be chosen (too heavy): below every score.
constexpr float NeverChosen = -std::numeric_limits<float>::infinity();
// How many fish ahead the search asks the memory for the next ones' places.
constexpr size_t FishAhead = 8;

// Asks the memory for the lines of a transform's leading fields, where its world position is kept.
void PrefetchPlace(const engine::Transform& transform) {
    const char* bytes = reinterpret_cast<const char*>(&transform);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 56);
}

} // namespace

void PreyChooser::SetFish(std::span<BaseFishModel* const> fish, size_t followedFrom) {
    Forget();
    for (BaseFishModel* model : fish) {
        const FishAreaSO* data = model->FishData();
        if (data == nullptr) continue;
        auto kind = std::find_if(_kinds.begin(), _kinds.end(), [&](const Kind& known) { return known.data == data; });
        if (kind == _kinds.end()) kind = _kinds.insert(_kinds.end(), Kind{data, 1.0f, 0.0f, 0.0f, true, {}, {}});
        const auto index = static_cast<uint32_t>(_entries.size());
        _entries.push_back({model, &model->transform(), static_cast<uint32_t>(kind - _kinds.begin())});
        kind->members.push_back({&model->transform(), index});
    }
    std::vector<engine::Transform*> members;
    std::vector<uint32_t> indices;
    for (Kind& kind : _kinds) {
        if (_entries.size() < followedFrom) break;
        members.clear();
        indices.clear();
        for (const Member& member : kind.members) {
            members.push_back(&_entries[member.index].fish->transform());
            indices.push_back(member.index);
        }
        kind.members = {};
        // A fish wanders within its area, which reaches this far from its centre.
        kind.places = std::make_unique<PlaceGrid>();
        kind.places->Hold(members, indices, kind.data->AreaRadius);
    }
    SetWanted({});
}

void PreyChooser::Forget() {
    for (Kind& kind : _kinds) {
        if (kind.places) kind.places->Release();
    }
    _kinds.clear();
    _entries.clear();
    _lastChosen = NoFish;
}

void PreyChooser::SetWanted(const WantedCurrencies& wanted) {
    for (Kind& kind : _kinds) {
        float worth = static_cast<float>(kind.data->Exp);
        bool brings = false;
        for (const FishCurrencyData& reward : kind.data->CurrencyData) {
            worth += reward.CurrencyType == CurrencyEnum::Soft ? static_cast<float>(reward.Value) : 0.0f;
            brings = brings || (reward.Value > 0 && wanted[static_cast<size_t>(reward.CurrencyType)]);
        }
        // A fish that brings what an upgrade still lacks is what a player goes out for.
        if (brings) worth *= WantedFactor;
        kind.worth = std::max(worth, 1.0f);
    }
    _weighing.current = false;
}

void PreyChooser::Weigh(const Reach& reach) {
    for (Kind& kind : _kinds) {
        kind.healthSeconds = kind.data->Health / reach.drainPerSecond;
        // The seconds only grow with the distance (while the speed is above zero), and rounding keeps that order,
        // so at no distance a fish of the kind scores the most it can, and while the seconds start above zero a
        // farther fish never scores more.
        const float quickest = kind.healthSeconds + 1.0f;
        kind.falls = reach.topSpeed > 0.0f && quickest > 0.0f;
        if (kind.data->Weight > reach.room) {
            kind.bound = NeverChosen;
        } else {
            kind.bound = quickest > 0.0f ? kind.worth / quickest : std::numeric_limits<float>::infinity();
        }
    }
}

const BaseFishModel* PreyChooser::Choose(const Reach& reach, ClosedWalls& walls) {
    // The kinds' seconds and bounds depend on the reach's drain, room and whether it moves at all, and on the
    // wanted currencies: worked out again only when one of them changed.
    const Weighing weighing{std::bit_cast<uint32_t>(reach.drainPerSecond), reach.room, reach.topSpeed > 0.0f, true};
    if (!_weighing.current || weighing.drainBits != _weighing.drainBits || weighing.room != _weighing.room ||
        weighing.moving != _weighing.moving)
        Weigh(reach);
    _weighing = weighing;
    _bestScore = 0.0f;
    _bestIndex = 0; // with the score at zero: a fish must score above zero to be chosen
    const size_t previous = _lastChosen;
    _lastChosen = NoFish;
    // The last choice is usually this one's too, and with its score as the bar most kinds are passed over.
    // Which fish wins does not depend on the order fish are looked at: the best score, then the first.
    if (previous < _entries.size()) {
        const Kind& kind = _kinds[_entries[previous].kind];
        const engine::Vector3 there = _entries[previous].transform->Position();
        if (kind.bound != NeverChosen && !walls.SurelyHide(there)) Consider(kind, previous, there, reach, walls);
    }
    // Kind by kind: most of a big sea's fish are of kinds that could not beat the best so far, passed over unread.
    for (const Kind& kind : _kinds) {
        if (kind.bound < _bestScore) continue;
        if (kind.places) {
            ScoreNear(kind, reach, walls);
        } else {
            ScoreEach(kind, reach, walls);
        }
    }
    return _lastChosen == NoFish ? nullptr : _entries[_lastChosen].fish;
}

void PreyChooser::ScoreEach(const Kind& kind, const Reach& reach, ClosedWalls& walls) {
    // Held here, the list is not read again after each call.
    const Member* const members = kind.members.data();
    const size_t count = kind.members.size();
    float bar = 0.0f;
    bool barKnown = false;
    // The best so far only rises, and the list runs in list order: once the kind's bound cannot beat it, no later
    // fish of the kind can. It is looked at first and after each rise.
    if (count == 0 || !Beats(kind.bound, members[0].index)) return;
    for (size_t i = 0; i < count; ++i) {
        // Asked for ahead: a big sea's fish lie far apart in memory.
        if (i + FishAhead < count) PrefetchPlace(*members[i + FishAhead].transform);
        const engine::Vector3 there = members[i].transform->Position();
        // As most of a big sea lies behind closed walls, many fish are passed over here, unread beyond their place:
        // a shoal mostly in the shadow the last hidden fish lay in.
        if (walls.InLastShadow(there)) continue;
        // Of the rest most lie too far to beat the best so far: a compare of their squared distance passes them
        // over before the other shadows are looked at. The bar is worked out when first needed, and again whenever
        // the best so far rises.
        if (!barKnown) {
            bar = Beyond(kind, reach);
            barKnown = true;
        }
        if (HorizontalDistanceSquared(reach.here, there) > bar || walls.SurelyHide(there)) continue;
        if (!Consider(kind, members[i].index, there, reach, walls)) continue;
        if (i + 1 < count && !Beats(kind.bound, members[i + 1].index)) return;
        barKnown = false;
    }
}

float PreyChooser::Beyond(const Kind& kind, const Reach& reach) const {
    constexpr float Everywhere = std::numeric_limits<float>::infinity();
    if (!kind.falls || !(_bestScore > 0.0f)) return Everywhere;
    // Where a fish's score meets the best so far, worked out roughly and pushed out a little, then checked with
    // the very expression fish are scored by: as the score never rises with the distance, no fish farther out
    // beats the best, whatever the rounding.
    const double seconds = std::max(static_cast<double>(kind.worth) / _bestScore - kind.healthSeconds - 1.0, 0.0);
    const double distance = seconds * reach.topSpeed * (1.0 + 1e-4) + 1e-2;
    const auto squared = static_cast<float>(distance * distance);
    return ScoreAt(kind, std::sqrt(squared), reach) < _bestScore ? squared : Everywhere;
}

void PreyChooser::ScoreNear(const Kind& kind, const Reach& reach, ClosedWalls& walls) {
    // Nearest first, cell by cell: a cell too far to beat the best so far, or that a closed wall surely hides
    // whole, is passed over unread.
    const auto mayHold = [&](float nearest, const PlaceGrid::Box* box) {
        if (kind.falls && ScoreAt(kind, nearest, reach) < _bestScore) return false;
        return box == nullptr || !walls.SurelyHide(*box);
    };
    kind.places->Search(reach.here, mayHold, [&](uint32_t index, const engine::Transform& transform) {
        const engine::Vector3 there = transform.Position();
        if (!walls.SurelyHide(there)) Consider(kind, index, there, reach, walls);
    });
}

bool PreyChooser::Consider(const Kind& kind, size_t index, engine::Vector3 there, const Reach& reach,
                           ClosedWalls& walls) {
    // A player heads for the fish worth most for the time it takes: the swim there at top speed and the
    // drain at the catching speed of the moment.
    const float score = ScoreAt(kind, HorizontalDistance(reach.here, there), reach);
    // The score first, from the place alone: most fish do not beat the best so far, and their status and the
    // walls are never read. The wall tests last, the quick one before the whole one: the same choice, found cheaply.
    if (!Beats(score, index) || _entries[index].fish->FishStatus() != FishStatus::Free) return false;
    if (walls.Hide(there)) return false;
    _bestScore = score;
    _bestIndex = index;
    _lastChosen = index;
    return true;
}

} // namespace game
