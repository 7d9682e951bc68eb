/*
 * Creates the scene objects that talk to the outside services and hands each the service pointers
 * and keys it needs. The services come bundled in WorldServices, and the store given there goes to
 * both the analytics manager and the remote configuration. Only the advert manager and the remote
 * configuration are published in the world; the other components are reached through their scene
 * objects.
 */
#include "game/world/ServicesBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServiceSettings.h"
#include "game/managers/AdsManager.h"
#include "game/managers/GARemoteConfigs.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionConnector.h"
#include "game/services/SocialConnector.h"
#include "game/services/StandardAnalyticsProvider.h"
#include "game/world/WorldBuilder.h"

namespace game {

void BuildServices(engine::Scene& scene, const WorldServices& services, World& world) {
    // The empty defaults let the code below read through outside and keys without null checks.
    // They are locals, gone when this function returns.
    const engine::OutsideServices none;
    const engine::OutsideServices& outside = services.outside != nullptr ? *services.outside : none;
    const engine::ServiceKeys noKeys;
    const engine::ServiceKeys& keys = outside.keys != nullptr ? *outside.keys : noKeys;

    auto& analytics = scene.CreateGameObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    analytics.SetServices(outside.events, outside.design, outside.standard);
    analytics.SetStore(services.store);
    engine::GameObject& connectors = scene.CreateGameObject("Analytics connectors");
    connectors.AddComponent<AttributionConnector>().SetService(outside.attribution, keys.attributionApiKey);
    connectors.AddComponent<SocialConnector>().SetService(outside.social);
    connectors.AddComponent<StandardAnalyticsProvider>().SetService(outside.standard);

    auto& ads = scene.CreateGameObject("AdsManager").AddComponent<AdsManager>();
    ads.SetNetwork(outside.ads, keys);
    auto& remoteConfigs = scene.CreateGameObject("GARemoteConfigs").AddComponent<GARemoteConfigs>();
    remoteConfigs.SetRemoteConfig(outside.remoteConfig);
    remoteConfigs.SetConnectivity(outside.connectivity);
    remoteConfigs.SetStore(services.store);
    // ServiceTally finds the advert manager through this pointer, so it must be set before the
    // tally's Awake.
    world.ads = &ads;
    world.remoteConfigs = &remoteConfigs;
}

} // namespace game
