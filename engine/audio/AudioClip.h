#pragma once

#include <string>

namespace engine {

/// A sound asset by name; the backend loads the samples. An empty name means no clip.
struct AudioClip {
    std::string name;
    float lengthSeconds = 0.0f;

    bool IsValid() const { return !name.empty(); }
};

} // namespace engine
