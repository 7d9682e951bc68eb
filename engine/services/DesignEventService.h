#pragma once

#include <string_view>

namespace engine {

/// The analytics service of design events: a name, or a name with a number. Initialising it also
/// starts the remote configuration it provides.
class DesignEventService {
public:
    virtual ~DesignEventService() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(std::string_view name) = 0;
    virtual void NewDesignEvent(std::string_view name, float value) = 0;
};

} // namespace engine
