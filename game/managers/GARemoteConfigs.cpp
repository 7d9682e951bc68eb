/*
 * Fills one RemoteConfigs record and announces it to listeners. Start subscribes to the source
 * and, when offline, announces the built-in values at once; otherwise the source's notification
 * leads to MyOnRemoteConfigsUpdateFunction, which parses each text through ReadValue. Both paths
 * call CheckFirstLoad, whose stored mark decides whether the start delay is forced to 0.
 */
#include "game/managers/GARemoteConfigs.h"

#include "engine/core/Log.h"
#include "engine/services/Connectivity.h"
#include "engine/services/RemoteConfigSource.h"
#include "engine/store/PreferenceStore.h"

#include <charconv>

namespace game {

void GARemoteConfigs::Start() {
    // Subscribed before the offline check, so values that arrive later still replace the defaults.
    if (_source != nullptr) _updateToken = _source->onValuesUpdated.Add([this] { MyOnRemoteConfigsUpdateFunction(); });
    const bool online = _source != nullptr && _connectivity != nullptr && _connectivity->HasInternet();
    if (online) return; // the values come through the service's notification
    if (CheckFirstLoad()) _configs.IntStartTime = 0;
    RemoteConfigsLoaded.Invoke(_configs);
}

void GARemoteConfigs::OnDestroy() {
    if (_source != nullptr) _source->onValuesUpdated.Remove(_updateToken);
}

void GARemoteConfigs::MyOnRemoteConfigsUpdateFunction() {
    if (_source == nullptr || !_source->IsReady()) return;
    _configs.RewardDelayTime = ReadValue(_rewardDelayTimeKey, 30);
    _configs.RewardTime = ReadValue(_rewardTimeKey, 10);
    _configs.IntReloadTime = ReadValue(_intReloadTimeKey, 150);
    // True means the mark already existed: a configured delay of 60 is used once and becomes 0 at
    // the next update, even within one session. An offline start sets the mark too.
    _configs.IntStartTime = CheckFirstLoad() ? 0 : ReadValue(_intStartTimeKey, 0);
    RemoteConfigsLoaded.Invoke(_configs);
}

int32_t GARemoteConfigs::ReadValue(const std::string& key, int32_t defaultValue) const {
    const std::string text = _source->GetString(key, std::to_string(defaultValue));
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be consumed: "45" gives 45, while "45s" and "4.5" stop early and a
    // number too large for int32_t reports a fault.
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || stop != end) {
        engine::Log::Warning("Remote config: " + key + " = '" + text + "' is not a whole number of seconds; " +
                             std::to_string(defaultValue) + " is kept");
        return defaultValue;
    }
    return value;
}

bool GARemoteConfigs::CheckFirstLoad() {
    if (_store == nullptr) return false;
    if (_store->HasKey(_firstLoadKey)) return true;
    _store->SetInt(_firstLoadKey, 0);
    _store->SaveInBackground();
    return false;
}

} // namespace game
