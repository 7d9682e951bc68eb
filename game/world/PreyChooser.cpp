#include "game/world/PreyChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data-assets/FishAreaSO.h"
#include "game/models/BaseFishModel.h"
#include "game/world/ClosedWalls.h"

#include <algorithm>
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
}

const BaseFishModel* PreyChooser::Choose(const Reach& reach, ClosedWalls& walls) {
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
    _bestScore = 0.0f;
    _bestIndex = 0; // with the score at zero: a fish must score above zero to be chosen
    const size_t previous = _lastChosen;
    _lastChosen = NoFish;
    // The last choice is usually this one's too, and with its score as the bar most kinds are passed over.
    // Which fish wins does not depend on the order fish are looked at: the best score, then the first.
    if (previous < _entries.size() && _kinds[_entries[previous].kind].bound != NeverChosen) {
        const engine::Vector3 there = _entries[previous].transform->Position();
        if (!walls.SurelyHide(there)) Score(previous, there, reach, walls);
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
    for (size_t i = 0; i < count; ++i) {
        // Asked for ahead: a big sea's fish lie far apart in memory.
        if (i + FishAhead < count) PrefetchPlace(*members[i + FishAhead].transform);
        if (!Beats(kind.bound, members[i].index)) continue;
        const engine::Vector3 there = members[i].transform->Position();
        // As most of a big sea lies behind closed walls, many fish are passed over here, unread beyond their place.
        if (!walls.SurelyHide(there)) Score(members[i].index, there, reach, walls);
    }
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
        if (!walls.SurelyHide(there)) Score(index, there, reach, walls);
    });
}

void PreyChooser::Score(size_t index, engine::Vector3 there, const Reach& reach, const ClosedWalls& walls) {
    const Entry& entry = _entries[index];
    const Kind& kind = _kinds[entry.kind];
    if (entry.fish->FishStatus() != FishStatus::Free) return;
    // A player heads for the fish worth most for the time it takes: the swim there at top speed and the
    // drain at the catching speed of the moment.
    const float score = ScoreAt(kind, HorizontalDistance(reach.here, there), reach);
    // The wall test only for a fish that would be the best so far: the same choice, found cheaply.
    if (!Beats(score, index) || walls.Hide(there)) return;
    _bestScore = score;
    _bestIndex = index;
    _lastChosen = index;
}

} // namespace game
