#pragma once

namespace engine {

/// Whether the device can reach the internet at all.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool HasInternet() const = 0;
};

} // namespace engine
