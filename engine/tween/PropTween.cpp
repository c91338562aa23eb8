/*
 * Tweens named properties of an object, several at once, under one set of options. A registry maps
 * a name and target to a getter and setter, and PropParams collects the wanted end values. To
 * checks each property against the registry and makes a channel for it; the tween's capture step
 * later fills in the channel's start and change, and its apply step writes start plus progress
 * back through the setter. Capture therefore has to run before apply.
 */
#include "engine/tween/PropTween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {
// A static inside the function is built on first use, so properties can be registered during
// static initialisation of other source files, whatever their order.
std::vector<TweenProperties::Entry>& Entries() {
    static std::vector<TweenProperties::Entry> entries;
    return entries;
}

// The Euler properties carry Vector3 values and the two rotations carry Quaternion values; Capture
// and Along treat them differently because of that type.
void RegisterTransform() {
    using T = Transform;
    TweenProperties::Register<T, Vector3>(
        "position", [](T& t) { return t.position(); }, [](T& t, const Vector3& v) { t.SetPosition(v); });
    TweenProperties::Register<T, Vector3>(
        "localPosition", [](T& t) { return t.localPosition(); }, [](T& t, const Vector3& v) { t.SetLocalPosition(v); });
    TweenProperties::Register<T, Vector3>(
        "localScale", [](T& t) { return t.localScale(); }, [](T& t, const Vector3& v) { t.SetLocalScale(v); });
    TweenProperties::Register<T, Vector3>(
        "eulerAngles", [](T& t) { return t.eulerAngles(); }, [](T& t, const Vector3& v) { t.SetEulerAngles(v); });
    TweenProperties::Register<T, Vector3>(
        "localEulerAngles", [](T& t) { return t.localEulerAngles(); },
        [](T& t, const Vector3& v) { t.SetLocalEulerAngles(v); });
    TweenProperties::Register<T, Quaternion>(
        "rotation", [](T& t) { return t.rotation(); }, [](T& t, const Quaternion& q) { t.SetRotation(q); });
    TweenProperties::Register<T, Quaternion>(
        "localRotation", [](T& t) { return t.localRotation(); },
        [](T& t, const Quaternion& q) { t.SetLocalRotation(q); });
}

// A component is reported under the name of its game object; any other object under its own.
std::string NameOf(const Object& o) {
    if (auto* c = dynamic_cast<const Component*>(&o)) return c->gameObject().name;
    return o.name;
}

// One property of a running tween. For most types change is the distance from start to end, but
// for a Quaternion it holds the end rotation itself, because Along slerps between the two.
struct Channel {
    const TweenProperties::Entry* entry;
    PropParams::Property prop;
    PropValue start, change;
    bool euler = false;  // a rotation given as Euler angles
};

// start + change * k for each value kind.
PropValue Along(const Channel& c, float k) {
    // Blending the angles and converting afterwards keeps turns beyond 180 degrees, which a slerp
    // between two rotations would lose.
    if (c.euler) {
        const Vector3 e = std::get<Vector3>(c.start) + std::get<Vector3>(c.change) * k;
        return Quaternion::Euler(e);
    }
    // k can leave 0..1 through overshooting eases or added loops, hence the unclamped slerp.
    // Fetching the change as the type of the start works because Capture stores both in matching
    // types.
    return std::visit(
        [&](auto&& s) -> PropValue {
            using V = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<V, Quaternion>)
                return Quaternion::SlerpUnclamped(s, std::get<Quaternion>(c.change), k);
            else
                return s + std::get<V>(c.change) * k;
        },
        c.start);
}

// Reads the value again when the capture step runs, so changes made to the target since To was
// called are taken into account.
void Capture(Channel& c, Object& target) {
    const PropValue current = c.entry->get(target);
    const bool relative = c.prop.relative;
    if (std::holds_alternative<Quaternion>(current) && std::holds_alternative<Vector3>(c.prop.end)) {
        c.euler = true;
        const Vector3 from = std::get<Quaternion>(current).eulerAngles();
        const Vector3 to = std::get<Vector3>(c.prop.end);
        c.start = from;
        // An absolute goal takes the short way: from 350 to 10 degrees is +20, not -340. A
        // relative amount is used as given, so 720 stays two full turns.
        c.change = relative ? to : ShortestEulerDelta(from, to);
        return;
    }
    c.start = current;
    if (std::holds_alternative<Quaternion>(current)) {
        // Quaternions slerp from the start to the end (relative: the end turns the start further).
        const Quaternion from = std::get<Quaternion>(current);
        const Quaternion to = std::get<Quaternion>(c.prop.end);
        // Multiplying on the right applies the extra turn in the start rotation's own frame.
        c.change = relative ? from * to : to;
        return;
    }
    // These two are plain Vector3 values by type, so only the name tells that they are angles and
    // need the short way round.
    const bool isEulerProp = c.prop.name == "eulerAngles" || c.prop.name == "localEulerAngles";
    c.change = std::visit(
        [&](auto&& s) -> PropValue {
            using V = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<V, Quaternion>) {
                // Quaternions have returned above; this branch exists because the visitor must
                // compile for each type the variant can hold.
                return s;
            } else {
                const V end = std::get<V>(c.prop.end);
                // A relative end is already the distance to travel.
                if (relative) return end;
                if constexpr (std::is_same_v<V, Vector3>)
                    if (isEulerProp) return ShortestEulerDelta(s, end);
                return end - s;
            }
        },
        current);
}

// Writes every option, replacing whatever the tween held before. A loop count of 0 becomes 1, so
// it plays once; negative counts pass through.
void ApplyParams(Tween& t, const PropParams& p) {
    t.ease = p.ease;
    t.curve = p.curve;
    t.loops = p.loops == 0 ? 1 : p.loops;
    t.loopType = PropTween::CoreLoop(p.loopType);
    t.delay = p.delay;
    t.update = PropTween::CoreUpdate(p.update);
    t.id = p.id;
    t.onStart = p.onStart;
    t.onUpdate = p.onUpdate;
    t.onStepComplete = p.onStepComplete;
    t.onComplete = p.onComplete;
}
}  // namespace

// Find returns the first match, so a later entry with the same name for the same target does not
// replace an earlier one.
void TweenProperties::Add(Entry entry) { Entries().push_back(std::move(entry)); }

const TweenProperties::Entry* TweenProperties::Find(const Object& target, std::string_view name) {
    // The static initialiser runs once, at the first lookup, which puts the transform properties
    // in place without a set-up call. Entries added before that lookup stand ahead of them.
    static const bool transformReady = (RegisterTransform(), true);
    (void)transformReady;
    for (auto& e : Entries())
        if (e.name == name && e.accepts(target)) return &e;
    return nullptr;
}

// ---- params ----------------------------------------------------------------------------------
PropParams& PropParams::Prop(std::string name, PropValue end, bool relative) {
    // Nothing is checked here; To tests the name and type once the target is known. Repeated calls
    // add further properties to the same tween.
    props.push_back({std::move(name), end, relative});
    return *this;
}
PropParams& PropParams::SetEase(Ease e) {
    ease = e;
    // Drops a curve set earlier, so the last SetEase call decides.
    curve.reset();
    return *this;
}
PropParams& PropParams::SetEase(const AnimationCurve& c) {
    // Takes a copy, so later edits to the caller's curve do not reach the tween.
    curve = std::make_shared<AnimationCurve>(c);
    return *this;
}
PropParams& PropParams::SetLoops(int n, PropLoopType type) {
    loops = n;
    loopType = type;
    return *this;
}
PropParams& PropParams::SetDelay(float s) {
    delay = s;
    return *this;
}
PropParams& PropParams::SetUpdate(PropUpdate u) {
    update = u;
    return *this;
}
PropParams& PropParams::SetId(std::string i) {
    id = std::move(i);
    return *this;
}
PropParams& PropParams::OnStart(std::function<void()> fn) {
    onStart = std::move(fn);
    return *this;
}
PropParams& PropParams::OnUpdate(std::function<void()> fn) {
    onUpdate = std::move(fn);
    return *this;
}
PropParams& PropParams::OnStepComplete(std::function<void()> fn) {
    onStepComplete = std::move(fn);
    return *this;
}
PropParams& PropParams::OnComplete(std::function<void()> fn) {
    onComplete = std::move(fn);
    return *this;
}

// ---- tweens ----------------------------------------------------------------------------------
LoopType PropTween::CoreLoop(PropLoopType type) {
    switch (type) {
        case PropLoopType::Yoyo:
            return LoopType::Yoyo;
        case PropLoopType::YoyoInverse:
            return LoopType::YoyoInverse;
        case PropLoopType::Incremental:
            return LoopType::Incremental;
        // Covers Restart and any value not listed above.
        default:
            return LoopType::Restart;
    }
}

TweenUpdate PropTween::CoreUpdate(PropUpdate update) {
    switch (update) {
        case PropUpdate::TimeScaleIndependentUpdate:
            return TweenUpdate::Unscaled;
        case PropUpdate::FixedUpdate:
            return TweenUpdate::Fixed;
        default:
            return TweenUpdate::Scaled;
    }
}

// A property that is unknown or of the wrong type is logged and skipped while the others go ahead.
// The tween is created even if no channel is left, with its duration and callbacks.
std::shared_ptr<Tween> PropTween::To(Object& target, float duration, const PropParams& params) {
    // Shared by the two lambdas below: capture fills in the channels and apply reads them, so they
    // live as long as the tween's functions do.
    auto channels = std::make_shared<std::vector<Channel>>();
    for (auto& p : params.props) {
        const TweenProperties::Entry* e = TweenProperties::Find(target, p.name);
        if (!e) {
            Log::Error("PropTween: " + NameOf(target) + " has no tweenable property \"" + p.name + "\"", &target);
            continue;
        }
        const PropValue current = e->get(target);
        // The one accepted mismatch: Euler angles given for a Quaternion property, which Capture
        // marks as such. The value read here serves only this type check.
        const bool eulerForQuat = std::holds_alternative<Quaternion>(current) && std::holds_alternative<Vector3>(p.end);
        if (current.index() != p.end.index() && !eulerForQuat) {
            Log::Error("PropTween: property \"" + p.name + "\" of " + NameOf(target) + " takes another value type",
                       &target);
            continue;
        }
        channels->push_back({e, p, {}, {}, false});
    }
    auto t = std::make_shared<Tween>();
    t->duration = duration;
    ApplyParams(*t, params);
    t->SetTargetObject(target);
    Object* obj = &target;  // valid while the target handle is alive, which Goto checks first
    t->capture = [channels, obj] {
        for (auto& c : *channels) Capture(c, *obj);
    };
    // Whole loops add to the progress, so each incremental loop continues where the last ended:
    // start 0, change 10, loop 2 and e = 0.5 give 25.
    t->apply = [channels, obj](float e, int loop) {
        for (auto& c : *channels) c.entry->set(*obj, Along(c, static_cast<float>(loop) + e));
    };
    return TweenSystem::Get().Add(t);
}

std::shared_ptr<Tween> PropTween::To(Object& target, float duration, std::string property, PropValue end,
                                     bool relative) {
    return To(target, duration, PropParams().Prop(std::move(property), end, relative));
}

std::shared_ptr<Tween> PropTween::Value(std::function<float()> get, std::function<void(float)> set, float end,
                                        float duration, const PropParams& params, const Object* owner) {
    auto t = MakeValueTween<float>(
        std::move(get), [set](const float& v) { set(v); }, end, duration);
    ApplyParams(*t, params);
    // Without an owner the tween has no target object set here, so an id in the params is the way
    // to reach it through KillById.
    if (owner) t->SetTargetObject(*owner);
    return TweenSystem::Get().Add(t);
}

// Like the calls below that take a target, this acts on whatever the tween system holds under the
// target's key, not only on tweens made by To.
int PropTween::Kill(const Object& target) { return TweenSystem::Get().Kill(TweenKeyOf(target)); }
int PropTween::Complete(const Object& target) { return TweenSystem::Get().Complete(TweenKeyOf(target)); }
int PropTween::KillById(const std::string& id) { return TweenSystem::Get().KillById(id); }
bool PropTween::IsTweening(const Object& target) { return TweenSystem::Get().IsTweening(TweenKeyOf(target)); }

}  // namespace engine
