#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Configuration values that may change without a new build (advert timings), read as text by key.
class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;

    /// Asks the service for its values; onValuesUpdated follows when they arrive (which may be never,
    /// offline).
    virtual void Fetch() = 0;
    /// True once values are available (remote or default).
    virtual bool IsReady() const = 0;
    /// The value under `key` as text, or `defaultText` when there is none.
    virtual std::string GetString(std::string_view key, std::string_view defaultText) const = 0;

    /// The value under `key` read as a whole decimal number, or `defaultValue` when there is none or
    /// its text is not one (or does not fit in 32 bits).
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    /// The value under `key` read as a finite decimal number, or `defaultValue` otherwise.
    float GetFloat(std::string_view key, float defaultValue) const;

    /// Raised each time new values become available; handlers read them with the getters.
    Event<> onValuesUpdated;
};

} // namespace engine
