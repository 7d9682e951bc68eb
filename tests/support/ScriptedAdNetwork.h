/*
 * Turns requests into text lines in one list, in call order, while readiness comes from two
 * separate flags. Loading or showing an advert leaves the flags as they are, so a test sets and
 * clears them itself between steps.
 */
#pragma once

#include "engine/services/AdNetwork.h"

#include <string>
#include <vector>

namespace testsupport {

/// An advert network the test drives by hand: it notes every request, answers none by itself, and
/// says an advert is ready when the test says so.
class ScriptedNetwork : public engine::AdNetwork {
public:
    void SetSdkKey(std::string_view key) override { calls.push_back("key " + std::string(key)); }
    void InitializeSdk() override { calls.push_back("initialize"); }
    void LoadInterstitial(std::string_view unit) override { calls.push_back("load interstitial " + std::string(unit)); }
    // The unit is ignored: one flag answers for every interstitial unit, and asking adds no entry
    // to the list.
    bool IsInterstitialReady(std::string_view) const override { return interstitialReady; }
    void ShowInterstitial(std::string_view unit) override { calls.push_back("show interstitial " + std::string(unit)); }
    void LoadRewardedAd(std::string_view unit) override { calls.push_back("load rewarded " + std::string(unit)); }
    bool IsRewardedAdReady(std::string_view) const override { return rewardedReady; }
    void ShowRewardedAd(std::string_view unit) override { calls.push_back("show rewarded " + std::string(unit)); }
    void ShowMediationDebugger() override { calls.push_back("debugger"); }
    // Only the number of options is kept, so two of them give "options 2" whatever their text.
    void SetDataProcessingOptions(std::string_view, const std::vector<std::string>& options) override {
        calls.push_back("options " + std::to_string(options.size()));
    }

    // The swap empties the list as it hands it over, so the next call returns only later requests.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    bool interstitialReady = false;
    bool rewardedReady = false;
};

} // namespace testsupport
