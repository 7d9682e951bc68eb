#pragma once

#include "engine/services/RemoteConfigSource.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

/// Remote configuration from a local JSON file holding one object of string and number values,
/// e.g. {"RewardDelay": 30, "IntReload": "150"}. Numbers become their decimal text. Built-in
/// defaults fill keys the file lacks. A missing, unreadable or broken file (or one over 1 MiB)
/// logs a warning naming it and leaves the defaults; a value of another type logs a warning naming
/// its key and is skipped. Never throws.
class JsonFileRemoteConfig : public RemoteConfigSource {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    JsonFileRemoteConfig(std::filesystem::path path, Values defaults);

    /// Reads the file, makes the values ready and raises onValuesUpdated. Returns false (values =
    /// defaults) when the file was missing or broken.
    bool Load();
    /// Same as Load, with `jsonText` in place of the file's content (fuzzing, tests).
    bool LoadFromText(std::string_view jsonText);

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
    bool _ready = false;
};

} // namespace engine
