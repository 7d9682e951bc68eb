#pragma once

#include <string_view>

namespace engine {

/// The application store an install is attributed to.
enum class AttributionStore { GooglePlay, AppStore };

/// The install-attribution service.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    /// Connects with the application's API key for installs from `store`.
    virtual void Connect(std::string_view apiKey, AttributionStore store) = 0;
    /// Sends a named event over the connection.
    virtual void SendEvent(std::string_view name) = 0;
};

} // namespace engine
