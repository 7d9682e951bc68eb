#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The look of one renderer: a tint and named vector properties the backend's shader may read.
/// Each renderer owns its material, so tinting one object leaves the others alone.
struct Material {
    std::string name;
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f}; ///< linear RGBA in [0, 1]

    /// Sets the vector property `property` (e.g. "_PlayerPoint").
    void SetVector(std::string_view property, Vector4 value) {
        _vectors.insert_or_assign(std::string(property), value);
    }
    /// The vector property `property`, or zero when it was never set.
    Vector4 GetVector(std::string_view property) const {
        auto it = _vectors.find(property);
        return it == _vectors.end() ? Vector4(0.0f) : it->second;
    }
    bool HasVector(std::string_view property) const { return _vectors.find(property) != _vectors.end(); }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return _vectors; }

private:
    std::map<std::string, Vector4, std::less<>> _vectors;
};

} // namespace engine
