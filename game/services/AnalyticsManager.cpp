/*
 * Fans game events out to up to three services, skipping those that are null. Awake fills the
 * table of event names that the event methods read, so it must run before the first event. Start
 * hooks the log and begins the delayed login report; OnDestroy takes the hook off again.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsEventService.h"
#include "engine/services/DesignEventService.h"
#include "engine/services/StandardEventService.h"
#include "engine/store/PreferenceStore.h"

namespace game {
namespace {

// Set while an error is being reported on this thread: a report that itself logs an error must
// not report again, round and round.
thread_local bool reporting = false;

} // namespace

void AnalyticsManager::SetServices(engine::AnalyticsEventService* events, engine::DesignEventService* design,
                                   engine::StandardEventService* standard) {
    _events = events;
    _design = design;
    _standard = standard;
}

void AnalyticsManager::Awake() {
    Singleton::Awake();
    for (const auto& entry : EnumNames<AnalyticsEnum>::Entries)
        _eventsDictionary[entry.value] = std::string(entry.name);
}

void AnalyticsManager::Start() {
    // Only this world's thread: worlds played side by side report their own errors.
    _loggerToken = engine::Log::AddThreadHook([this](std::string_view text, std::string_view stackTrace,
                                                     engine::LogType type) { Logger(text, stackTrace, type); });
    if (_design != nullptr) _design->Initialize();
    StartCoroutine(FirstLoginCor());
}

void AnalyticsManager::OnDestroy() {
    // The hook captures this object, so it must not outlast it; token 0 means none was added.
    if (_loggerToken != 0) engine::Log::RemoveHook(_loggerToken);
    _loggerToken = 0;
}

engine::Routine AnalyticsManager::FirstLoginCor() {
    co_await engine::WaitForSeconds(1.0f);
    // A key never written reads as 0, the default given here, and so counts as a first login.
    if (_store == nullptr || _store->GetInt(_firstLoginKey, 0) == 0) {
        LogEvent(AnalyticsEnum::First_login);
        if (_store != nullptr) {
            _store->SetInt(_firstLoginKey, 1);
            _store->SaveInBackground();
        }
    }
    // Comes after First_login in a first run, and alone in later ones.
    LogEvent(AnalyticsEnum::Session_start);
}

void AnalyticsManager::Logger(std::string_view text, std::string_view stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Assert && type != engine::LogType::Exception) return;
    if (_events == nullptr || reporting) return;
    reporting = true;
    _events->LogError(text, stackTrace);
    reporting = false;
}

void AnalyticsManager::LogEvent(AnalyticsEnum eventType) {
    const std::string& name = _eventsDictionary[eventType];
    if (_events != nullptr) _events->LogEvent(name);
    if (_design != nullptr) _design->NewDesignEvent(name);
}

void AnalyticsManager::LogLevelUpEvent(int32_t level) {
    const std::string levelText = std::to_string(level);
    const std::string& name = _eventsDictionary[AnalyticsEnum::Level_up];
    // Both events with parameters share this list; without the clear, the entries of the previous
    // event would be sent again.
    _dataDictionary.clear();
    _dataDictionary.push_back({name, levelText});
    if (_standard != nullptr) _standard->LogLevelUp("Level opened ", levelText);
    if (_events != nullptr) _events->LogEvent(name, _dataDictionary);
    if (_design != nullptr) _design->NewDesignEvent(name, static_cast<float>(level));
}

void AnalyticsManager::LogUpdatePurchaseEvent(ModifiersEnum update, int32_t level) {
    const std::string modifier(ToString(update));
    const std::string& name = _eventsDictionary[AnalyticsEnum::Update_purchased];
    _dataDictionary.clear();
    _dataDictionary.push_back({_purchUpdate, modifier});
    // Sent as a number, whereas the level-up event passes its level as text.
    _dataDictionary.push_back({_purchUpdateLvl, int64_t{level}});
    if (_events != nullptr) _events->LogEvent(name, _dataDictionary);
    // This event carries no parameters, so modifier and level go into its name: each level of each
    // modifier becomes an event of its own.
    if (_design != nullptr) _design->NewDesignEvent(name + " " + modifier + " " + std::to_string(level));
}

} // namespace game
