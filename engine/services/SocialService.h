#pragma once

#include <functional>

namespace engine {

/// The social-network service: it is initialised once and told when the application is activated.
class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts the service; `done` follows with whether it succeeded.
    virtual void Initialize(std::function<void(bool succeeded)> done) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace engine
