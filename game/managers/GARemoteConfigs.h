#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/RemoteConfigs.h"

#include <string>

namespace engine {
class Connectivity;
class PreferenceStore;
class RemoteConfigSource;
} // namespace engine

namespace game {

/// Supplies the advert timing values: from the remote configuration service when it reports
/// values, or, with no internet at start, the built-in defaults (30, 10, 0, 150). The remote start
/// delay of interstitials counts only at the first application of values on a device; "FirstLoad"
/// in the store marks that it happened.
class GARemoteConfigs : public engine::Component {
public:
    /// Raised with the same record, updated in place, each time values are applied.
    engine::Event<const RemoteConfigs&> RemoteConfigsLoaded;

    /// The services; any may be null (no source or no connectivity count as offline).
    void SetRemoteConfig(engine::RemoteConfigSource* source) { _source = source; }
    void SetConnectivity(engine::Connectivity* connectivity) { _connectivity = connectivity; }
    void SetStore(engine::PreferenceStore* store) { _store = store; }

    const RemoteConfigs& Configs() const { return _configs; }

    void Start() override;
    void OnDestroy() override;

private:
    void MyOnRemoteConfigsUpdateFunction();
    /// The value under `key` as a whole decimal number; a text that is not one keeps `defaultValue`
    /// with a warning naming the key and the text.
    int32_t ReadValue(const std::string& key, int32_t defaultValue) const;
    /// True when "FirstLoad" was stored before; otherwise stores it now.
    bool CheckFirstLoad();

    RemoteConfigs _configs{30, 10, 0, 150};
    engine::RemoteConfigSource* _source = nullptr;
    engine::Connectivity* _connectivity = nullptr;
    engine::PreferenceStore* _store = nullptr;
    engine::EventToken _updateToken;
    const std::string _rewardDelayTimeKey = "RewardDelay";
    const std::string _rewardTimeKey = "RewardTime";
    const std::string _intStartTimeKey = "IntStartTime";
    const std::string _intReloadTimeKey = "IntReload";
    const std::string _firstLoadKey = "FirstLoad";
};

} // namespace game
