#pragma once

#include "engine/services/ServiceSettings.h"

#include <filesystem>
#include <string_view>

namespace engine {

/// The settings of a first run: the default behaviour, and keys and identifiers of the right
/// shapes made for this installation from the system's random source (no key is built in).
ServiceSettings DefaultServiceSettings();

/// Reads the settings from `text` (the contents of `fileName`). Each value that is missing keeps its
/// default; each that is wrong (a wrong type, out of range, a key of the wrong shape) or unknown
/// logs a warning naming the file and its place and keeps the default. A text that is not a JSON
/// object logs a warning and gives the defaults. Warnings never quote a key. Never throws.
ServiceSettings ReadServiceSettings(std::string_view text, std::string_view fileName);

/// The settings in `path`. A missing file is made with DefaultServiceSettings (readable by its
/// owner only) when `create` is set; an unreadable one logs a warning and gives the defaults.
ServiceSettings LoadServiceSettings(const std::filesystem::path& path, bool create);

/// The settings as the file holds them (what a first run writes).
std::string ServiceSettingsText(const ServiceSettings& settings);

} // namespace engine
