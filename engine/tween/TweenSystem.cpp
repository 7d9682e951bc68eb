#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace engine {
namespace {

// A tween ends on the frame its elapsed time reaches the duration. Frame times are floats summed in
// double, so 3 x 0.1f falls a few nanoseconds short of 0.3f; the tolerance keeps that from costing a frame.
constexpr double TimeTolerance = 1e-6;
// Punches and shakes keep one segment per oscillation; absurd durations must not exhaust memory.
constexpr float MaxOscillations = 100000.0f;
constexpr size_t ExpectedLegs = 256;
constexpr size_t ExpectedTweens = 256;

double Tolerance(double seconds) {
    return TimeTolerance * std::max(1.0, seconds);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float length = glm::length(v);
    if (length <= maxLength || length == 0.0f) return v;
    return v * (maxLength / length);
}

// `v` with the axes outside `mask` zeroed, made unit length again; `fallback` when nothing is left.
Vector3 KeptToAxes(Vector3 v, Vector3 mask, Vector3 fallback) {
    const Vector3 kept = Normalized(v * mask);
    return glm::length(kept) > 0.0f ? kept : fallback;
}

// Unit vector along the first axis `mask` keeps (x when it keeps none: the shake is then all zero anyway).
Vector3 FirstAxis(Vector3 mask) {
    if (mask.x != 0.0f) return {1, 0, 0};
    if (mask.y != 0.0f) return {0, 1, 0};
    if (mask.z != 0.0f) return {0, 0, 1};
    return {1, 0, 0};
}

float SanitizedDuration(float durationSeconds) {
    if (Log::Assert(durationSeconds >= 0.0f && std::isfinite(durationSeconds),
                    "A tween needs a duration of zero or more seconds")) {
        return durationSeconds;
    }
    return 0.0f;
}

int OscillationCount(int vibrato, float durationSeconds) {
    const float product = std::clamp(static_cast<float>(vibrato) * durationSeconds, 0.0f, MaxOscillations);
    return std::max(2, static_cast<int>(product));
}

// Splits `durationSeconds` over `count` legs; with `growing` each leg is longer than the one before (the
// motion slows as it dies down), otherwise all are equal.
void SegmentDurations(std::vector<float>& out, int count, float durationSeconds, bool growing) {
    out.resize(static_cast<size_t>(count));
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float share =
            growing ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.0f / static_cast<float>(count);
        out[static_cast<size_t>(i)] = durationSeconds * share;
        sum += out[static_cast<size_t>(i)];
    }
    const float scale = sum > 0.0f ? durationSeconds / sum : 0.0f;
    for (float& d : out)
        d *= scale;
}

// Tween code (setters, getters, callbacks) may end tweens, including the one running; their slots are
// reused only once no tween code is on the stack, so no running function is overwritten.
class TweenBusyScope {
public:
    explicit TweenBusyScope(int& depth) : _depth(depth) { ++_depth; }
    ~TweenBusyScope() { --_depth; }
    TweenBusyScope(const TweenBusyScope&) = delete;
    TweenBusyScope& operator=(const TweenBusyScope&) = delete;

private:
    int& _depth;
};

} // namespace

TweenSystem::TweenSystem(Scene& scene) : SceneSystem(scene), _self(std::make_shared<TweenSystem*>(this)) {
    // Room for the legs of any usual punch or shake, and for more tweens at once than a game usually runs,
    // so a new peak late in a game does not allocate in a frame that is otherwise steady.
    _durations.reserve(ExpectedLegs);
    _order.reserve(ExpectedTweens);
    _free.reserve(ExpectedTweens);
    _pendingFree.reserve(ExpectedTweens);
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Scene& scene) {
    return scene.GetOrAddSystem<TweenSystem>();
}

Tween TweenSystem::Move(Transform& target, Vector3 to, float durationSeconds) {
    return Create(target, Channel::Position, Motion::To, durationSeconds, to, &target);
}

Tween TweenSystem::MoveLocal(Transform& target, Vector3 to, float durationSeconds) {
    return Create(target, Channel::LocalPosition, Motion::To, durationSeconds, to, &target);
}

Tween TweenSystem::Scale(Transform& target, Vector3 to, float durationSeconds) {
    return Create(target, Channel::LocalScale, Motion::To, durationSeconds, to, &target);
}

Tween TweenSystem::Scale(Transform& target, float to, float durationSeconds) {
    return Scale(target, Vector3(to), durationSeconds);
}

Tween TweenSystem::PunchScale(Transform& target, Vector3 punch, float durationSeconds, int vibrato, float elasticity) {
    return CreatePunch(target, Channel::LocalScale, &target, punch, durationSeconds, vibrato, elasticity);
}

Tween TweenSystem::PunchPosition(Transform& target, Vector3 punch, float durationSeconds, int vibrato,
                                 float elasticity) {
    return CreatePunch(target, Channel::LocalPosition, &target, punch, durationSeconds, vibrato, elasticity);
}

Tween TweenSystem::ShakeRotation(Transform& target, float durationSeconds, Vector3 strengthDegrees, int vibrato,
                                 float randomnessDegrees, bool fadeOut) {
    return CreateShake(target, Channel::LocalRotation, &target, durationSeconds, strengthDegrees, vibrato,
                       randomnessDegrees, fadeOut, scene().random);
}

Tween TweenSystem::ShakeRotation(Transform& target, float durationSeconds, Vector3 strengthDegrees, int vibrato,
                                 float randomnessDegrees, bool fadeOut, Random& random) {
    return CreateShake(target, Channel::LocalRotation, &target, durationSeconds, strengthDegrees, vibrato,
                       randomnessDegrees, fadeOut, random);
}

Tween TweenSystem::To(const TweenTarget& target, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float durationSeconds) {
    if (!Log::Assert(getter && setter, "TweenSystem::To needs both a getter and a setter")) return {};
    Tween tween = Create(target, Channel::Custom, Motion::To, durationSeconds, Vector3(to, 0.0f, 0.0f), nullptr);
    RecordOf(tween._id).access = FloatAccess{std::move(getter), std::move(setter)};
    return tween;
}

Tween TweenSystem::To(const TweenTarget& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                      Vector2 to, float durationSeconds) {
    if (!Log::Assert(getter && setter, "TweenSystem::To needs both a getter and a setter")) return {};
    Tween tween = Create(target, Channel::Custom, Motion::To, durationSeconds, Vector3(to, 0.0f), nullptr);
    RecordOf(tween._id).access = Vector2Access{std::move(getter), std::move(setter)};
    return tween;
}

Tween TweenSystem::To(const TweenTarget& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 to, float durationSeconds) {
    if (!Log::Assert(getter && setter, "TweenSystem::To needs both a getter and a setter")) return {};
    Tween tween = Create(target, Channel::Custom, Motion::To, durationSeconds, to, nullptr);
    RecordOf(tween._id).access = Vector3Access{std::move(getter), std::move(setter)};
    return tween;
}

Tween TweenSystem::Punch(const TweenTarget& target, std::function<Vector3()> getter,
                         std::function<void(Vector3)> setter, Vector3 punch, float durationSeconds, int vibrato,
                         float elasticity) {
    if (!Log::Assert(getter && setter, "TweenSystem::Punch needs both a getter and a setter")) return {};
    Tween tween = CreatePunch(target, Channel::Custom, nullptr, punch, durationSeconds, vibrato, elasticity);
    RecordOf(tween._id).access = Vector3Access{std::move(getter), std::move(setter)};
    return tween;
}

Tween TweenSystem::Shake(const TweenTarget& target, std::function<Vector3()> getter,
                         std::function<void(Vector3)> setter, float durationSeconds, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
    if (!Log::Assert(getter && setter, "TweenSystem::Shake needs both a getter and a setter")) return {};
    Tween tween =
        CreateShake(target, Channel::Custom, nullptr, durationSeconds, strength, vibrato, randomness, fadeOut,
                    scene().random);
    RecordOf(tween._id).access = Vector3Access{std::move(getter), std::move(setter)};
    return tween;
}

Tween TweenSystem::Create(const TweenTarget& target, Channel channel, Motion motion, float durationSeconds, Vector3 end,
                          Transform* transform, size_t segments) {
    if (_busyDepth == 0 && _order.size() > 2 * static_cast<size_t>(_activeCount) + 64) CompactOrder();

    uint32_t index = 0;
    if (!_free.empty()) {
        // A punch or shake takes a slot whose legs already have room, and other tweens leave such slots to
        // them, so repeating one allocates nothing.
        const auto fits = std::find_if(_free.rbegin(), _free.rend(), [&](uint32_t slot) {
            const size_t room = _records[slot]->segments.capacity();
            return segments > 0 ? room >= segments : room == 0;
        });
        if (fits != _free.rend()) std::iter_swap(fits, _free.rbegin());
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.push_back(std::make_unique<Record>());
    }
    Record& record = *_records[index];
    record.used = true;
    record.paused = false;
    record.begun = false;
    record.channel = channel;
    record.motion = motion;
    record.ease = Ease::OutQuad;
    record.key = target.key;
    record.object = target.object;
    record.life = target.object->LifeToken();
    record.transform = transform;
    record.start = Vector3(0.0f);
    record.end = end;
    record.startRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    record.elapsedSeconds = 0.0;
    record.delaySeconds = 0.0f;
    record.durationSeconds = SanitizedDuration(durationSeconds);

    const TweenId id{index, record.generation};
    _order.push_back(id);
    ++_activeCount;
    return Tween(_self, id);
}

Tween TweenSystem::CreatePunch(const TweenTarget& target, Channel channel, Transform* transform, Vector3 punch,
                               float durationSeconds, int vibrato, float elasticity) {
    durationSeconds = SanitizedDuration(durationSeconds);
    const int count = OscillationCount(vibrato, durationSeconds);
    Tween tween = Create(target, channel, Motion::Punch, durationSeconds, Vector3(0.0f), transform,
                         static_cast<size_t>(count));
    Record& record = RecordOf(tween._id);

    // A punch: a push to `punch`, then swings back and forth (past the start by `elasticity` of the
    // swing) with a strength falling linearly to zero, each leg longer than the one before.
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<float>& durations = _durations;
    SegmentDurations(durations, count, durationSeconds, true);
    float strength = glm::length(punch);
    const float decay = strength / static_cast<float>(count);
    record.segments.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vector3 offset(0.0f);
        if (i < count - 1) {
            if (i == 0) {
                offset = punch;
            } else if (i % 2 != 0) {
                offset = -ClampMagnitude(punch, strength * elasticity);
            } else {
                offset = ClampMagnitude(punch, strength);
            }
            strength -= decay;
        }
        record.segments[static_cast<size_t>(i)] = Segment{offset, durations[static_cast<size_t>(i)]};
    }
    return tween;
}

Tween TweenSystem::CreateShake(const TweenTarget& target, Channel channel, Transform* transform, float durationSeconds,
                               Vector3 strength, int vibrato, float randomness, bool fadeOut, Random& random) {
    durationSeconds = SanitizedDuration(durationSeconds);
    const int count = OscillationCount(vibrato, durationSeconds);
    Tween tween =
        Create(target, channel, Motion::Shake, durationSeconds, Vector3(0.0f), transform, static_cast<size_t>(count));
    Record& record = RecordOf(tween._id);

    // Each swing heads opposite the one before, turned by up to `randomness` degrees, and is kept to the axes
    // the strength names: a direction of unit length in the space of those axes, scaled axis by axis by the
    // strength. So without randomness the shake alternates between the full strength and its opposite. With
    // fade-out the swings shrink linearly.
    const Vector3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                       strength.z != 0.0f ? 1.0f : 0.0f);
    const Vector3 magnitude = glm::abs(strength);
    const float turnLimit = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    std::vector<float>& durations = _durations;
    SegmentDurations(durations, count, durationSeconds, fadeOut);
    record.segments.resize(static_cast<size_t>(count));
    Vector3 direction = KeptToAxes(random.OnUnitSphere(), mask, FirstAxis(mask));
    for (int i = 0; i < count; ++i) {
        Vector3 offset(0.0f);
        if (i < count - 1) {
            // How much of a turned swing stays within the strength's axes: always all of it for a shake on
            // every axis; on fewer axes a turn shortens the swing instead of leaving them.
            float reach = 1.0f;
            if (i > 0) {
                const Vector3 opposite = -direction;
                const Vector3 axis = Normalized(glm::cross(opposite, random.OnUnitSphere()));
                const float degrees = random.Range(-turnLimit, turnLimit);
                const Vector3 turned = glm::length(axis) > 0.0f ? AngleAxis(degrees, axis) * opposite : opposite;
                reach = glm::length(turned * mask);
                direction = KeptToAxes(turned, mask, opposite);
            }
            const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
            offset = direction * magnitude * (fade * reach);
        }
        record.segments[static_cast<size_t>(i)] = Segment{offset, durations[static_cast<size_t>(i)]};
    }
    return tween;
}

TweenSystem::Record* TweenSystem::Find(TweenId id) {
    if (id.index >= _records.size()) return nullptr;
    Record& record = *_records[id.index];
    return record.used && record.generation == id.generation ? &record : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenId id) const {
    if (id.index >= _records.size()) return nullptr;
    const Record& record = *_records[id.index];
    return record.used && record.generation == id.generation ? &record : nullptr;
}

bool TweenSystem::TargetAlive(const Record& record) {
    // The object pointer is only read while the life token says the object still exists.
    return !record.life.expired() && !record.object->IsDestroyed();
}

void TweenSystem::AfterUpdate(float dt) {
    {
        TweenBusyScope busy(_busyDepth);
        // Tweens started by callbacks during the pass are appended beyond `count`: they begin next frame.
        const size_t count = _order.size();
        for (size_t i = 0; i < count; ++i) {
            const TweenId id = _order[i];
            if (Find(id) == nullptr) continue;
            try {
                Step(id, dt);
            } catch (const std::exception& error) {
                Log::Exception(std::string("A tween threw and was ended: ") + error.what());
                if (Find(id) != nullptr) End(id);
            } catch (...) {
                Log::Exception("A tween threw an unknown exception and was ended");
                if (Find(id) != nullptr) End(id);
            }
        }
    }
    ReleasePending();
    CompactOrder();
}

void TweenSystem::Step(TweenId id, float dt) {
    Record& record = RecordOf(id);
    if (!TargetAlive(record)) {
        End(id);
        return;
    }
    if (record.paused) return;
    record.elapsedSeconds += dt;
    if (!record.begun) {
        if (record.elapsedSeconds < record.delaySeconds - Tolerance(record.delaySeconds)) return;
        Begin(record);
        if (Find(id) == nullptr) return;
    }
    const double position = std::max(0.0, record.elapsedSeconds - record.delaySeconds);
    if (position >= record.durationSeconds - Tolerance(record.durationSeconds)) {
        Complete(id);
        return;
    }
    Write(record, ValueAt(record, position));
}

void TweenSystem::Begin(Record& record) {
    record.begun = true;
    if (record.channel == Channel::LocalRotation) record.startRotation = record.transform->LocalRotation();
    record.start = Read(record);
}

void TweenSystem::Complete(TweenId id) {
    Record& record = RecordOf(id);
    if (!record.begun) {
        Begin(record);
        if (Find(id) == nullptr) return;
    }
    if (record.motion == Motion::To) {
        Write(record, record.end);
    } else if (record.channel == Channel::LocalRotation) {
        // Back to the exact rotation it began with, not one rebuilt from Euler angles.
        record.transform->SetLocalRotation(record.startRotation);
    } else {
        Write(record, record.start);
    }
    if (Find(id) == nullptr) return;
    // The tween is over before its callback runs: the handle reads inactive, and killing it is a no-op.
    std::function<void()> callback = std::move(record.onComplete);
    End(id);
    if (callback) callback();
}

void TweenSystem::End(TweenId id) {
    Record& record = RecordOf(id);
    record.used = false;
    ++record.generation;
    record.life.reset();
    --_activeCount;
    _pendingFree.push_back(id.index);
    if (_busyDepth == 0) ReleasePending();
}

void TweenSystem::ReleasePending() {
    for (const uint32_t index : _pendingFree) {
        Record& record = *_records[index];
        record.access = std::monostate{};
        record.onComplete = nullptr;
        record.segments.clear();
        record.transform = nullptr;
        record.object = nullptr;
        record.key = nullptr;
        _free.push_back(index);
    }
    _pendingFree.clear();
}

void TweenSystem::CompactOrder() {
    std::erase_if(_order, [this](const TweenId& id) { return Find(id) == nullptr; });
}

void TweenSystem::Kill(TweenId id, bool complete) {
    if (Find(id) == nullptr) return;
    {
        TweenBusyScope busy(_busyDepth);
        try {
            if (complete && TargetAlive(RecordOf(id))) {
                Complete(id);
            } else {
                End(id);
            }
        } catch (const std::exception& error) {
            Log::Exception(std::string("A tween threw while being killed: ") + error.what());
            if (Find(id) != nullptr) End(id);
        } catch (...) {
            Log::Exception("A tween threw an unknown exception while being killed");
            if (Find(id) != nullptr) End(id);
        }
    }
    if (_busyDepth == 0) ReleasePending();
}

int TweenSystem::KillTweensOf(const TweenTarget& target, bool complete) {
    int killed = 0;
    // By index: completion callbacks may start tweens, which grows the list; those are left running.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = _order[i];
        const Record* record = Find(id);
        if (record == nullptr || record->key != target.key) continue;
        Kill(id, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = _order[i];
        if (Find(id) == nullptr) continue;
        Kill(id, complete);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(const TweenTarget& target) const {
    for (const TweenId& id : _order) {
        const Record* record = Find(id);
        if (record != nullptr && record->key == target.key && TargetAlive(*record)) return true;
    }
    return false;
}

Vector3 TweenSystem::Read(const Record& record) {
    switch (record.channel) {
    case Channel::Position:
        return record.transform->Position();
    case Channel::LocalPosition:
        return record.transform->LocalPosition();
    case Channel::LocalScale:
        return record.transform->LocalScale();
    case Channel::LocalRotation:
        // Rotation tweens work in Euler offsets from the start rotation, which is kept as a quaternion.
        return Vector3(0.0f);
    case Channel::Custom:
        break;
    }
    if (const auto* access = std::get_if<FloatAccess>(&record.access)) return Vector3(access->get(), 0.0f, 0.0f);
    if (const auto* access = std::get_if<Vector2Access>(&record.access)) return Vector3(access->get(), 0.0f);
    if (const auto* access = std::get_if<Vector3Access>(&record.access)) return access->get();
    return Vector3(0.0f);
}

void TweenSystem::Write(Record& record, Vector3 value) {
    switch (record.channel) {
    case Channel::Position:
        record.transform->SetPosition(value);
        return;
    case Channel::LocalPosition:
        record.transform->SetLocalPosition(value);
        return;
    case Channel::LocalScale:
        record.transform->SetLocalScale(value);
        return;
    case Channel::LocalRotation:
        record.transform->SetLocalRotation(record.startRotation * QuaternionFromEuler(value));
        return;
    case Channel::Custom:
        break;
    }
    if (auto* access = std::get_if<FloatAccess>(&record.access)) {
        access->set(value.x);
    } else if (auto* access2 = std::get_if<Vector2Access>(&record.access)) {
        access2->set(Vector2(value));
    } else if (auto* access3 = std::get_if<Vector3Access>(&record.access)) {
        access3->set(value);
    }
}

Vector3 TweenSystem::ValueAt(const Record& record, double positionSeconds) {
    if (record.motion == Motion::To) {
        const float t =
            record.durationSeconds > 0.0f ? static_cast<float>(positionSeconds / record.durationSeconds) : 1.0f;
        return record.start + (record.end - record.start) * EvaluateEase(record.ease, t);
    }
    // Punches ease out of every leg and shakes move linearly, whatever ease was asked for.
    const Ease legEase = record.motion == Motion::Punch ? Ease::OutQuad : Ease::Linear;
    double legStart = 0.0;
    Vector3 from(0.0f);
    for (size_t i = 0; i < record.segments.size(); ++i) {
        const Segment& segment = record.segments[i];
        const bool last = i + 1 == record.segments.size();
        if (positionSeconds <= legStart + segment.durationSeconds || last) {
            const float t = segment.durationSeconds > 0.0f
                                ? static_cast<float>((positionSeconds - legStart) / segment.durationSeconds)
                                : 1.0f;
            return record.start + from + (segment.offset - from) * EvaluateEase(legEase, t);
        }
        legStart += segment.durationSeconds;
        from = segment.offset;
    }
    return record.start;
}

} // namespace engine
