#pragma once

namespace engine {

class AdNetwork;
class AnalyticsEventService;
class AttributionService;
class Clock;
class Connectivity;
class DesignEventService;
class RemoteConfigSource;
class SocialService;
class StandardEventService;
struct ServiceKeys;

/// The outside services a game talks to, each by its interface. Any may be null: that service is
/// absent and the game goes on without it.
struct OutsideServices {
    AdNetwork* ads = nullptr;
    RemoteConfigSource* remoteConfig = nullptr;
    Connectivity* connectivity = nullptr;
    AnalyticsEventService* events = nullptr;
    DesignEventService* design = nullptr;
    StandardEventService* standard = nullptr;
    AttributionService* attribution = nullptr;
    SocialService* social = nullptr;
    const Clock* clock = nullptr;      ///< the device's calendar clock
    const ServiceKeys* keys = nullptr; ///< the application's keys and advert unit identifiers
};

} // namespace engine
