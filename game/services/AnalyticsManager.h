#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/services/AnalyticsSink.h"
#include "game/enums/AnalyticsEnum.h"
#include "game/enums/ModifiersEnum.h"

#include <map>
#include <string>

namespace engine {
class AnalyticsEventService;
class DesignEventService;
class PreferenceStore;
class StandardEventService;
enum class LogType : int32_t;
} // namespace engine

namespace game {

/// Sends the game's named events to the event, design-event and standard-event services, reports
/// the first login and every session start, and forwards errors, assertions and exceptions of the
/// log to the event service.
class AnalyticsManager : public engine::Singleton<AnalyticsManager> {
public:
    /// The services the events go to; each may be null. Set before start.
    void SetServices(engine::AnalyticsEventService* events, engine::DesignEventService* design,
                     engine::StandardEventService* standard);
    /// Where "firstLoginKey" is kept; may be null (every run is then a first login).
    void SetStore(engine::PreferenceStore* store) { _store = store; }

    /// The event named after `eventType`, to the event and design-event services.
    void LogEvent(AnalyticsEnum eventType);
    /// "Level_up" with the new account level, to all three services.
    void LogLevelUpEvent(int32_t level);
    /// "Update_purchased" with the upgrade's name and its new level.
    void LogUpdatePurchaseEvent(ModifiersEnum update, int32_t level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FirstLoginCor();
    void Logger(std::string_view text, std::string_view stackTrace, engine::LogType type);

    engine::AnalyticsEventService* _events = nullptr;
    engine::DesignEventService* _design = nullptr;
    engine::StandardEventService* _standard = nullptr;
    engine::PreferenceStore* _store = nullptr;
    const std::string _firstLoginKey = "firstLoginKey";
    const std::string _purchUpdate = "Modifier_purchased";
    const std::string _purchUpdateLvl = "Modifier_level";
    engine::AnalyticsParameters _dataDictionary;
    std::map<AnalyticsEnum, std::string> _eventsDictionary;
    uint64_t _loggerToken = 0;
};

} // namespace game
