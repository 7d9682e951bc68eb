#pragma once

#include "engine/services/Connectivity.h"

namespace engine {

/// Connectivity as a setting says it is ("online" or "offline"), for a machine whose services are
/// all local.
class SettingConnectivity : public Connectivity {
public:
    explicit SettingConnectivity(bool online) : _online(online) {}
    bool HasInternet() const override { return _online; }

private:
    bool _online;
};

} // namespace engine
