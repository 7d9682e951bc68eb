#include "engine/backend/ParticleBillboards.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
}

float Unit(uint32_t h) {
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Where `value` falls in [0, size), however far outside it is.
float Wrapped(float value, float size) {
    float r = std::fmod(value, size);
    return r < 0.0f ? r + size : r;
}

} // namespace

void ParticleBillboards::CollectField(const ParticleSystem& system, std::vector<Billboard>& out) {
    const Vector3 size = system.fieldSize;
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) return;
    const Vector3 corner = system.transform().Position() - size * 0.5f;
    // The scene's clock, not the playback time: a looping field must not jump when that wraps.
    const float now = system.time().time;
    auto salt = static_cast<uint32_t>(system.gameObject().InstanceId());
    const int count = std::min(system.fieldCount, MaxPerSystem);
    for (int i = 0; i < count; ++i) {
        auto key = static_cast<uint32_t>(i);
        const Vector3 start(Unit(Hash(key, salt)), Unit(Hash(key, salt ^ 0x2545F491u)), Unit(Hash(key, salt ^ 0x9E3779B9u)));
        const float azimuth = 2.0f * Pi * Unit(Hash(key, salt ^ 0x68E31DA4u));
        const float rise = Unit(Hash(key, salt ^ 0xB5297A4Du)) - 0.5f;
        const float pace = 0.5f + Unit(Hash(key, salt ^ 0x1B56C4E9u));
        const Vector3 drift = Normalized(Vector3(std::cos(azimuth), rise, std::sin(azimuth))) * (system.startSpeed * pace);
        // A place in the world, wrapped into the box: the box moves, the particle does not.
        const Vector3 place = start * size * 4.0f + drift * now;
        const Vector3 inBox(Wrapped(place.x - corner.x, size.x), Wrapped(place.y - corner.y, size.y),
                            Wrapped(place.z - corner.z, size.z));
        const Vector3 edge = glm::min(inBox, size - inBox) / (size * 0.5f);
        const float nearest = std::min({edge.x, edge.y, edge.z});
        Billboard particle;
        particle.centre = corner + inBox;
        particle.size = system.startSize * (0.5f + pace * 0.5f);
        particle.colour = system.color;
        particle.colour.w *= std::clamp(nearest / 0.3f, 0.0f, 1.0f);
        out.push_back(particle);
    }
}

void ParticleBillboards::Collect(const ParticleSystem& system, std::vector<Billboard>& out) {
    if (!system.IsActiveAndEnabled() || !system.IsPlaying()) return;
    if (system.fieldCount > 0) {
        CollectField(system, out);
        return;
    }
    float rate = system.emissionRate;
    float life = system.startLifetimeSeconds;
    if (!(rate > 0.0f) || !(life > 0.0f)) return;

    float now = system.PlaybackTime();
    float duration = std::max(system.durationSeconds, 1e-3f);
    // Emission times are k / rate. A looping system also shows the tail of its previous cycle,
    // so nothing pops when the playback time wraps.
    float earliest = now - life;
    if (!system.looping) earliest = std::max(earliest, 0.0f);
    auto first = static_cast<int64_t>(std::ceil(earliest * rate));
    auto last = static_cast<int64_t>(std::floor(now * rate));
    first = std::max(first, last - MaxPerSystem + 1);

    const Transform& transform = system.transform();
    Vector3 origin = transform.Position();
    Vector3 up = transform.Up();
    auto salt = static_cast<uint32_t>(system.gameObject().InstanceId());
    auto perCycle = static_cast<int64_t>(std::ceil(duration * rate));
    const Vector3 side = std::abs(up.y) < 0.9f ? Normalized(glm::cross(up, Vector3(0, 1, 0))) : Vector3(1, 0, 0);
    const Vector3 other = glm::cross(up, side);
    for (int64_t k = first; k <= last; ++k) {
        float emitted = static_cast<float>(k) / rate;
        float age = now - emitted;
        if (age < 0.0f || age > life) continue;
        // Index within its cycle, so every loop repeats the same particles.
        int64_t index = system.looping && perCycle > 0 ? ((k % perCycle) + perCycle) % perCycle : k;
        auto key = static_cast<uint32_t>(index);
        float u = Unit(Hash(key, salt));
        float v = Unit(Hash(key, salt ^ 0xA511E9B3u));
        float w = Unit(Hash(key, salt ^ 0x63D83595u));
        // A direction in the upper hemisphere around the object's up: bubbles and sparks rise.
        float azimuth = 2.0f * Pi * u;
        float spread = std::acos(1.0f - v);
        Vector3 dir = up * std::cos(spread) + (side * std::cos(azimuth) + other * std::sin(azimuth)) * std::sin(spread);
        float t = age / life;
        Billboard particle;
        particle.centre = origin + dir * (system.startSpeed * age * (0.7f + 0.6f * w));
        particle.size = system.startSize * (1.0f - 0.5f * t);
        particle.colour = system.color;
        particle.colour.w *= 1.0f - t * t;
        out.push_back(particle);
    }
}

} // namespace engine
