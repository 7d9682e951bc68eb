/*
 * Simulates an advert network with two slots, each going from Empty through Loading, Ready and
 * Showing back to Empty. Requests check and change the state and answer refusals within the call;
 * Advance counts the waits in game time and raises the callbacks that end them. The key must be
 * set and InitializeSdk called, and its delay must pass in Advance, before a load or show is
 * accepted. Both slots draw from one random generator, and only one can show at a time.
 */
#include "engine/services/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceKeyShapes.h"

#include <algorithm>
#include <string>

namespace engine {

// The braces fill the first four fields of each slot; the rest start at their defaults, Empty and
// nothing shown. The same seed and the same sequence of calls give the same failed loads.
LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, std::vector<std::string> interstitialUnits,
                               std::vector<std::string> rewardedUnits, uint64_t seed)
    : _settings(settings),
      _random(seed), _interstitial{&interstitial, std::move(interstitialUnits), settings.interstitialSeconds, false},
      _rewarded{&rewarded, std::move(rewardedUnits), settings.rewardedSeconds, true} {}

void LocalAdNetwork::InitializeSdk() {
    // A repeated call neither restarts the delay nor raises onSdkInitialized again. A refused key
    // leaves both flags false, so a later call with another key can still start the network.
    if (_initialized || _starting) return;
    if (!IsAdSdkKeyShape(_sdkKey)) {
        Log::Warning("Advertising: the SDK key is not 86 letters, digits, '-' or '_'; the network does not start");
        return;
    }
    _starting = true;
    _startSeconds = _settings.initSeconds;
}

void LocalAdNetwork::ShowMediationDebugger() {
    const auto state = [](const Slot& slot) {
        switch (slot.state) {
        case SlotState::Empty:
            return "empty";
        case SlotState::Loading:
            return "loading";
        case SlotState::Ready:
            return "ready";
        case SlotState::Showing:
            return "showing";
        }
        return "empty";
    };
    Log::Info(std::string("Advertising debugger: ") + (_initialized ? "started" : "not started") + "; interstitial " +
              state(_interstitial) + ", rewarded " + state(_rewarded));
}

void LocalAdNetwork::SetDataProcessingOptions(std::string_view network, const std::vector<std::string>& options) {
    // Only the number of options is logged, and they have no effect on the adverts.
    Log::Info("Advertising: " + std::to_string(options.size()) + " data-processing options for " +
              std::string(network));
}

bool LocalAdNetwork::Serves(const Slot& slot, std::string_view unitId) const {
    return std::find(slot.units.begin(), slot.units.end(), unitId) != slot.units.end();
}

void LocalAdNetwork::Load(Slot& slot, std::string_view unitId) {
    if (!_initialized) {
        // This test comes first, so before the start even an unknown unit is answered with
        // NotInitialized.
        slot.callbacks->onLoadFailed.Invoke(AdError::NotInitialized);
        return;
    }
    if (!Serves(slot, unitId)) {
        slot.callbacks->onLoadFailed.Invoke(AdError::UnknownUnit);
        return;
    }
    // A unit holds one advert: asking again while one loads, waits or shows changes nothing.
    if (slot.state != SlotState::Empty) return;
    slot.state = SlotState::Loading;
    // With 3 seconds set, the answer comes in the Advance that brings the total to 3 or more,
    // never within this call.
    slot.seconds = _settings.loadSeconds;
}

// The state belongs to the slot, not to the unit: a load asked for one unit makes every unit of
// that kind ready.
bool LocalAdNetwork::IsReady(const Slot& slot, std::string_view unitId) const {
    return _initialized && slot.state == SlotState::Ready && Serves(slot, unitId);
}

void LocalAdNetwork::Show(Slot& slot, std::string_view unitId) {
    if (!_initialized) {
        slot.callbacks->onDisplayFailed.Invoke(AdError::NotInitialized);
    } else if (!Serves(slot, unitId)) {
        slot.callbacks->onDisplayFailed.Invoke(AdError::UnknownUnit);
    } else if (slot.state != SlotState::Ready || ShowingSlot() != nullptr) {
        // The second test looks at both slots, so a ready rewarded advert is refused while an
        // interstitial shows. It stays ready and can be shown later.
        slot.callbacks->onDisplayFailed.Invoke(AdError::NotReady);
    } else {
        slot.state = SlotState::Showing;
        // From here the field counts time watched upwards; during the load it counted time left
        // downwards.
        slot.seconds = 0.0f;
        // The screen comes up with the next frame, as a real network's does.
        slot.displayPending = true;
    }
}

void LocalAdNetwork::Advance(float seconds) {
    if (_starting) {
        _startSeconds -= seconds;
        if (_startSeconds <= 0.0f) {
            // Both flags change before the callback, so a listener can ask for its first load from
            // inside it.
            _starting = false;
            _initialized = true;
            onSdkInitialized.Invoke();
        }
        // What is left of this step is not passed to the slots; a load asked for in the callback
        // starts counting with the next Advance.
        return;
    }
    if (!_initialized) return;
    // The fixed order keeps the random draws repeatable. A rewarded load requested from an
    // interstitial callback is already charged this step by the next call.
    AdvanceSlot(_interstitial, seconds);
    AdvanceSlot(_rewarded, seconds);
}

void LocalAdNetwork::AdvanceSlot(Slot& slot, float seconds) {
    if (slot.state == SlotState::Loading) {
        slot.seconds -= seconds;
        if (slot.seconds > 0.0f) return;
        // The state changes before the callback, which may ask for the next load at once.
        if (_random.Value() < _settings.loadFailShare) {
            slot.state = SlotState::Empty;
            slot.callbacks->onLoadFailed.Invoke(AdError::NoFill);
        } else {
            slot.state = SlotState::Ready;
            slot.callbacks->onLoaded.Invoke();
        }
        return;
    }
    if (slot.state != SlotState::Showing) return;
    // The first step after Show only brings the advert up and is not counted as watched. With a
    // length of 5 and steps of 1 second, one step displays it and the fifth after that hides it.
    // The count and the revenue belong here, when it reaches the screen.
    if (slot.displayPending) {
        slot.displayPending = false;
        ++slot.shown;
        slot.callbacks->onDisplayed.Invoke();
        slot.callbacks->onRevenuePaid.Invoke(_settings.revenuePerImpression);
        return;
    }
    slot.seconds += seconds;
    if (slot.seconds >= slot.lengthSeconds) Hide(slot, true);
}

void LocalAdNetwork::Hide(Slot& slot, bool watchedToTheEnd) {
    const bool reward = slot.rewarded && watchedToTheEnd;
    // The slot is emptied before any callback, so a listener can load the next advert at once.
    slot.state = SlotState::Empty;
    slot.displayPending = false;
    if (reward) slot.callbacks->onRewardReceived.Invoke();
    slot.callbacks->onHidden.Invoke();
    // Repeats only a reward that was earned, so listeners then hear it twice for one showing,
    // before and after onHidden.
    if (reward && _settings.repeatRewardCallback) slot.callbacks->onRewardReceived.Invoke();
}

LocalAdNetwork::Slot* LocalAdNetwork::ShowingSlot() {
    if (_interstitial.state == SlotState::Showing) return &_interstitial;
    if (_rewarded.state == SlotState::Showing) return &_rewarded;
    return nullptr;
}

const LocalAdNetwork::Slot* LocalAdNetwork::ShowingSlot() const {
    // The other overload only reads, so casting const away changes no state.
    return const_cast<LocalAdNetwork*>(this)->ShowingSlot();
}

std::optional<ShownAdvert> LocalAdNetwork::Shown() const {
    const Slot* slot = ShowingSlot();
    if (slot == nullptr) return std::nullopt;
    // A rewarded advert of 15 seconds, watched for 4, reports 11 left; one still waiting to be
    // displayed reports its full length.
    return ShownAdvert{slot->rewarded, slot->lengthSeconds, std::max(0.0f, slot->lengthSeconds - slot->seconds)};
}

bool LocalAdNetwork::CloseShown() {
    Slot* slot = ShowingSlot();
    if (slot == nullptr || !slot->rewarded) return false;
    // Passing false withholds the reward and its repeat, however little time was left.
    Hide(*slot, false);
    return true;
}

void LocalAdNetwork::ClickShown() {
    // A tap before the advert has been displayed is ignored.
    if (Slot* slot = ShowingSlot(); slot != nullptr && !slot->displayPending) slot->callbacks->onClicked.Invoke();
}

} // namespace engine
