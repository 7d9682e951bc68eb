/*
 * Serves configuration values from a JSON file laid over built-in defaults. Fetch only starts a
 * countdown; Advance runs it down and then calls Load, which reads the file and passes its text to
 * Apply. Load and LoadFromText both fall back to the defaults on failure and publish either way,
 * so listeners hear of every finished load.
 */
#include "engine/services/JsonFileRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/services/Connectivity.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Decimal text of a JSON number: integers exactly, others in their shortest round-trip form.
std::string NumberText(const nlohmann::json& value) {
    // Unsigned values take their own branch because those above the int64_t maximum would not
    // survive the signed conversion.
    if (value.is_number_integer())
        return value.is_number_unsigned() ? std::to_string(value.get<uint64_t>())
                                          : std::to_string(value.get<int64_t>());
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value.get<double>());
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

// `_values` copies the member `_defaults`, not the moved-from parameter, so `_defaults` must be
// declared before it. Lookups thus find the defaults before any load.
JsonFileRemoteConfig::JsonFileRemoteConfig(std::filesystem::path path, Values defaults, float fetchSeconds,
                                           const Connectivity* connectivity)
    : _path(std::move(path)), _defaults(std::move(defaults)), _values(_defaults), _fetchSeconds(fetchSeconds),
      _connectivity(connectivity) {}

void JsonFileRemoteConfig::Fetch() {
    // A second call during a fetch does not restart the countdown.
    if (_fetching) return;
    // A null `_connectivity` skips this check. When offline, the current values stay and nothing
    // is published.
    if (_connectivity != nullptr && !_connectivity->HasInternet()) {
        Log::Info("Remote config: no internet connection; nothing is fetched");
        return;
    }
    _fetching = true;
    _fetchLeft = _fetchSeconds;
}

void JsonFileRemoteConfig::Advance(float seconds) {
    if (!_fetching) return;
    // With 1 second to wait and steps of 0.4, 0.6 and then 0.2 are left, and the third step loads.
    _fetchLeft -= seconds;
    if (_fetchLeft > 0.0f) return;
    // Cleared before Load, so a listener called from Publish can start a new Fetch.
    _fetching = false;
    Load();
}

bool JsonFileRemoteConfig::Load() {
    const std::string name = _path.string();
    std::error_code error;
    bool ok = false;
    if (_path.empty()) {
        Log::Info("Remote config: no remote values; using the built-in defaults");
    } else if (!std::filesystem::exists(_path, error)) {
        Log::Info("Remote config '" + name + "' does not exist: no remote values; using the built-in defaults");
    } else if (!std::filesystem::is_regular_file(_path, error)) {
        Log::Warning("Remote config '" + name + "' is not a file; using the built-in defaults");
    } else if (std::filesystem::file_size(_path, error) > MaxFileBytes || error) {
        Log::Warning("Remote config '" + name + "' is larger than 1 MiB or unreadable; using the built-in defaults");
    } else {
        std::ifstream in(_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            Log::Warning("Remote config '" + name + "' could not be read; using the built-in defaults");
        } else {
            ok = Apply(text.str());
        }
    }
    // A failed load also drops values from an earlier successful one.
    if (!ok) _values = _defaults;
    Publish();
    return ok;
}

bool JsonFileRemoteConfig::LoadFromText(std::string_view jsonText) {
    const bool ok = jsonText.size() <= MaxFileBytes && Apply(jsonText);
    if (!ok) _values = _defaults;
    Publish();
    return ok;
}

bool JsonFileRemoteConfig::Apply(std::string_view jsonText) {
    const std::string name = _path.string();
    // The final `false` turns parse exceptions off; bad text gives a discarded value instead.
    const nlohmann::json document = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded()) {
        Log::Warning("Remote config '" + name + "' is not valid JSON; using the built-in defaults");
        return false;
    }
    if (!document.is_object()) {
        Log::Warning("Remote config '" + name +
                     "': expected an object of keys at the top; using the built-in defaults");
        return false;
    }
    // Built from the defaults, not the current values, so a key gone from the document returns to
    // its default. A skipped key keeps its default too.
    Values values = _defaults;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values.insert_or_assign(key, value.get<std::string>());
        } else if (value.is_number()) {
            values.insert_or_assign(key, NumberText(value));
        } else {
            Log::Warning("Remote config '" + name + "': key '" + key + "' holds a " + value.type_name() +
                         ", expected a string or a number; skipped");
        }
    }
    _values = std::move(values);
    return true;
}

void JsonFileRemoteConfig::Publish() {
    // Set before the event, so listeners already find it true, even after a failed load.
    _ready = true;
    onValuesUpdated.Invoke();
}

// Returns a copy, which a later load cannot change.
std::string JsonFileRemoteConfig::GetString(std::string_view key, std::string_view defaultText) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(defaultText) : it->second;
}

} // namespace engine
