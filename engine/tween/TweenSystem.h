#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace engine {

class Random;
class Scene;
class Transform;

/// Runs the tweens of one scene: each frame, after every component's Update, every tween advances by the
/// frame's scaled delta time. A tween that reaches its end sets the end value exactly and then calls its
/// completion callback, in the same pass. A tween ends silently once its target's object is destroyed;
/// an inactive target keeps tweening. Tweens started during the pass (by a callback) begin next frame.
/// Start values are read when a tween begins (its first frame, after any delay), not when it is made, so a
/// delayed tween starts from wherever its target is by then.
class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    /// The scene's tween system, added on first use.
    static TweenSystem& Of(Scene& scene);

    void AfterUpdate(float dt) override;

    /// Moves the world position to `to` over `durationSeconds`.
    Tween Move(Transform& target, Vector3 to, float durationSeconds);
    /// Moves the local position (relative to the parent) to `to` over `durationSeconds`.
    Tween MoveLocal(Transform& target, Vector3 to, float durationSeconds);
    /// Scales the local scale to `to` over `durationSeconds`.
    Tween Scale(Transform& target, Vector3 to, float durationSeconds);
    /// Scales the local scale to (to, to, to) over `durationSeconds`.
    Tween Scale(Transform& target, float to, float durationSeconds);
    /// Pushes the local scale by `punch` and springs back to where it began: `vibrato` oscillations per
    /// second, `elasticity` (0..1) how far it swings past the start on the way back. Ends exactly at the start.
    Tween PunchScale(Transform& target, Vector3 punch, float durationSeconds, int vibrato = 10,
                     float elasticity = 1.0f);
    /// The same punch applied to the local position.
    Tween PunchPosition(Transform& target, Vector3 punch, float durationSeconds, int vibrato = 10,
                        float elasticity = 1.0f);
    /// Shakes the local rotation about its own axes by up to `strengthDegrees` on each axis, `vibrato` swings
    /// per second. Each swing heads opposite the one before, turned by up to `randomnessDegrees` (0..180) and
    /// kept to the axes the strength names (on fewer than three axes a turn shortens the swing), so without
    /// randomness it alternates between +strength and -strength; with `fadeOut` the swings shrink linearly. The swings
    /// are drawn now from the scene's seeded Random; ends exactly at the start rotation.
    Tween ShakeRotation(Transform& target, float durationSeconds, Vector3 strengthDegrees, int vibrato = 10,
                        float randomnessDegrees = 90.0f, bool fadeOut = true);
    /// The same shake with its swings drawn from `random`, for decoration that must not change the
    /// scene's random sequence (and so how a seeded game plays).
    Tween ShakeRotation(Transform& target, float durationSeconds, Vector3 strengthDegrees, int vibrato,
                        float randomnessDegrees, bool fadeOut, Random& random);

    /// Tweens any value through a getter and a setter, bound to `target` (which must outlive the functions'
    /// captures as long as its object is in the scene). The getter is read once, when the tween begins.
    Tween To(const TweenTarget& target, std::function<float()> getter, std::function<void(float)> setter, float to,
             float durationSeconds);
    Tween To(const TweenTarget& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
             Vector2 to, float durationSeconds);
    Tween To(const TweenTarget& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             Vector3 to, float durationSeconds);
    /// A punch (see PunchScale) of any Vector3 value.
    Tween Punch(const TweenTarget& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 punch, float durationSeconds, int vibrato = 10, float elasticity = 1.0f);
    /// A shake (see ShakeRotation) of any Vector3 value; `strength` is in the value's units.
    Tween Shake(const TweenTarget& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                float durationSeconds, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                bool fadeOut = true);

    /// Ends every tween started on exactly this target (a transform's tweens are not a component's);
    /// with `complete` each jumps to its end and calls its callback. Returns how many ended.
    int KillTweensOf(const TweenTarget& target, bool complete = false);
    /// Ends every tween of the scene; with `complete` as KillTweensOf.
    int KillAll(bool complete = false);
    /// True while a tween started on exactly this target is active.
    bool IsTweening(const TweenTarget& target) const;
    /// Number of active tweens.
    int ActiveCount() const { return _activeCount; }

private:
    friend class Tween;

    enum class Channel : uint8_t { Position, LocalPosition, LocalScale, LocalRotation, Custom };
    enum class Motion : uint8_t { To, Punch, Shake };

    struct FloatAccess {
        std::function<float()> get;
        std::function<void(float)> set;
    };
    struct Vector2Access {
        std::function<Vector2()> get;
        std::function<void(Vector2)> set;
    };
    struct Vector3Access {
        std::function<Vector3()> get;
        std::function<void(Vector3)> set;
    };

    /// One leg of a punch or shake: reach `offset` from the start value in `durationSeconds`.
    struct Segment {
        Vector3 offset;
        float durationSeconds;
    };

    struct Record {
        uint32_t generation = 1;
        bool used = false;
        bool paused = false;
        bool begun = false;
        Channel channel = Channel::Custom;
        Motion motion = Motion::To;
        Ease ease = Ease::OutQuad;
        const void* key = nullptr;
        const GameObject* object = nullptr;
        std::weak_ptr<const void> life;
        Transform* transform = nullptr;
        std::variant<std::monostate, FloatAccess, Vector2Access, Vector3Access> access;
        std::vector<Segment> segments;
        Vector3 start{0.0f};
        Vector3 end{0.0f};
        Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
        double elapsedSeconds = 0.0;
        float delaySeconds = 0.0f;
        float durationSeconds = 0.0f;
        std::function<void()> onComplete;
    };

    /// A new tween in a free slot; `segments`, the legs of a punch or shake, picks a slot with room for them.
    Tween Create(const TweenTarget& target, Channel channel, Motion motion, float durationSeconds, Vector3 end,
                 Transform* transform, size_t segments = 0);
    Tween CreatePunch(const TweenTarget& target, Channel channel, Transform* transform, Vector3 punch,
                      float durationSeconds, int vibrato, float elasticity);
    Tween CreateShake(const TweenTarget& target, Channel channel, Transform* transform, float durationSeconds,
                      Vector3 strength, int vibrato, float randomness, bool fadeOut, Random& random);
    Record* Find(TweenId id);
    const Record* Find(TweenId id) const;
    Record& RecordOf(TweenId id) { return *_records[id.index]; }
    void Step(TweenId id, float dt);
    void Begin(Record& record);
    void Complete(TweenId id);
    void End(TweenId id);
    void Kill(TweenId id, bool complete);
    static bool TargetAlive(const Record& record);
    static Vector3 Read(const Record& record);
    static void Write(Record& record, Vector3 value);
    static Vector3 ValueAt(const Record& record, double positionSeconds);
    void ReleasePending();
    void CompactOrder();

    std::vector<std::unique_ptr<Record>> _records; ///< stable addresses: callbacks may add tweens mid-pass
    std::vector<uint32_t> _free;                   ///< slots ready for reuse
    std::vector<uint32_t> _pendingFree;            ///< slots ended while tween code runs; reused after it
    std::vector<TweenId> _order;                   ///< tweens in creation order, with ended ones until compacted
    std::shared_ptr<TweenSystem*> _self;           ///< handles hold it weakly, so they outlive the system
    std::vector<float> _durations;                 ///< scratch of a punch or shake being made
    int _activeCount = 0;
    int _busyDepth = 0;
};

} // namespace engine
