#pragma once

#include "engine/services/RemoteConfigSource.h"
#include "engine/services/TimedService.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Connectivity;

/// Remote configuration from a local JSON file holding one object of string and number values,
/// e.g. {"RewardDelay": 30, "IntReload": "150"}: the values a configuration server would hold.
/// Numbers become their decimal text. Built-in defaults fill keys the file lacks. A missing file
/// (no remote values) is noted in the log; an unreadable or broken one (or one over 1 MiB) logs a
/// warning naming it; both leave the defaults. A value of another type logs a warning naming its
/// key and is skipped. Never throws.
///
/// As a service it fetches: Fetch reads the file `fetchSeconds` of game time later, when the
/// connectivity (if given) has internet, and raises onValuesUpdated; offline, nothing arrives.
class JsonFileRemoteConfig : public RemoteConfigSource, public TimedService {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    /// `connectivity`, if given, must outlive the source.
    JsonFileRemoteConfig(std::filesystem::path path, Values defaults, float fetchSeconds = 0.0f,
                         const Connectivity* connectivity = nullptr);

    /// Reads the file, makes the values ready and raises onValuesUpdated. Returns false (values =
    /// defaults) when the file was missing or broken.
    bool Load();
    /// Same as Load, with `jsonText` in place of the file's content (fuzzing, tests).
    bool LoadFromText(std::string_view jsonText);

    void Fetch() override;
    void Advance(float seconds) override;

    bool IsReady() const override { return _ready; }
    std::string GetString(std::string_view key, std::string_view defaultText) const override;

    const std::filesystem::path& Path() const { return _path; }

    static constexpr std::uintmax_t MaxFileBytes = 1u << 20;

private:
    bool Apply(std::string_view jsonText);
    void Publish();

    std::filesystem::path _path;
    Values _defaults;
    Values _values;
    float _fetchSeconds;
    const Connectivity* _connectivity;
    float _fetchLeft = 0.0f;
    bool _fetching = false;
    bool _ready = false;
};

} // namespace engine
