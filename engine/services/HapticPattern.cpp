/*
 * Turns a haptic preset into a fixed rumble and into its name. The two switches have no default
 * case, so a new preset needs a case in both.
 */
#include "engine/services/HapticPattern.h"

namespace engine {

HapticRumble RumbleOf(HapticPattern pattern) {
    // Impacts are one short pulse whose strength grows with the weight; notifications are longer,
    // with more of the high motor for the sharper ones.
    switch (pattern) {
    case HapticPattern::Selection:
        return {0.0f, 0.25f, 20};
    case HapticPattern::Success:
        return {0.3f, 0.6f, 120};
    case HapticPattern::Warning:
        return {0.5f, 0.5f, 150};
    case HapticPattern::Failure:
        return {0.8f, 0.4f, 200};
    // From light to heavy both motors and the length rise: 0.15 and 0.3 for 40 ms, then 0.35 and
    // 0.5 for 60 ms, then 0.7 and 0.7 for 80 ms.
    case HapticPattern::LightImpact:
        return {0.15f, 0.3f, 40};
    case HapticPattern::MediumImpact:
        return {0.35f, 0.5f, 60};
    case HapticPattern::HeavyImpact:
        return {0.7f, 0.7f, 80};
    case HapticPattern::RigidImpact:
        return {0.2f, 0.8f, 30};
    case HapticPattern::SoftImpact:
        return {0.4f, 0.1f, 70};
    }
    // Reached only by a value outside the enumeration, which gets zero strength and zero length.
    return {0.0f, 0.0f, 0};
}

// The views point at string literals, so they stay valid for the whole program.
std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return "Selection";
    case HapticPattern::Success:
        return "Success";
    case HapticPattern::Warning:
        return "Warning";
    case HapticPattern::Failure:
        return "Failure";
    case HapticPattern::LightImpact:
        return "LightImpact";
    case HapticPattern::MediumImpact:
        return "MediumImpact";
    case HapticPattern::HeavyImpact:
        return "HeavyImpact";
    case HapticPattern::RigidImpact:
        return "RigidImpact";
    case HapticPattern::SoftImpact:
        return "SoftImpact";
    }
    return "Unknown";
}

} // namespace engine
