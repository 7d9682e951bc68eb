#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A particle effect as state: whether it plays, for how long, how it looks and how fast it emits.
/// The backend draws particles from it. Time is the scene's game time: a non-looping effect stops
/// playing once `durationSeconds` of game time have passed since Play.
class ParticleSystem : public Component {
public:
    float durationSeconds = 5.0f;
    bool looping = false;
    bool playOnAwake = false; ///< play whenever the component is enabled on an active object
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float emissionRate = 10.0f;        ///< particles per second while playing
    float startLifetimeSeconds = 1.0f; ///< how long each particle lives
    float startSize = 1.0f;            ///< world units
    float startSpeed = 1.0f;           ///< world units per second
    /// A standing field in place of bursts from a point: with `fieldCount` above 0, that many
    /// particles fill a box of `fieldSize` (world units) around the object, each drifting at about
    /// `startSpeed` in a direction of its own and wrapping round the box, so the box can follow a
    /// camera while the particles stay put in the water. They fade out near the box's faces;
    /// emission rate and lifetime do not apply.
    int fieldCount = 0;
    Vector3 fieldSize{0.0f};

    /// Starts from the beginning (restarts when already playing); does nothing while disabled or inactive.
    void Play();
    /// Stops emitting at once.
    void Stop();
    /// True from Play until Stop, or until the duration has passed when not looping.
    bool IsPlaying() const;
    /// Seconds of game time since Play, wrapped to the duration when looping; 0 when not playing.
    float PlaybackTime() const;
    /// Counts Play calls: the backend restarts its effect when this changes.
    int PlayCount() const { return _playCount; }

    /// Lists it with the scene's RenderRegistry, and takes it off again.
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Elapsed() const;

    bool _playing = false;
    float _startTime = 0.0f;
    int _playCount = 0;
};

} // namespace engine
