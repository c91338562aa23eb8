#pragma once
// Property tweens: a named property of an object tweened to an end value, optionally relative.
// Defaults: ease out-quad, one play, no delay, every frame on scaled time.
//
//   engine::PropTween::To(transform(), 1.0f, engine::PropParams()
//       .Prop("localEulerAngles", Vector3(180, 0, 0))
//       .SetEase(engine::Ease::Linear).SetLoops(-1, engine::PropLoopType::Incremental));
//
// Properties are registered per object type (TweenProperties::Register); the transform's come
// with this module: "position", "localPosition", "localScale", "eulerAngles", "localEulerAngles",
// "rotation" and "localRotation" (the last two take a quaternion, or Euler angles in degrees).
// Euler angles of an absolute tween go the short way round; relative ones add exactly.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

// Loop kinds of this facade, numbered as scenes store them.
enum class PropLoopType { Restart = 0, Yoyo = 1, YoyoInverse = 2, Incremental = 3 };
enum class PropUpdate { Update, TimeScaleIndependentUpdate, FixedUpdate };

using PropValue = std::variant<float, Vector2, Vector3, Color, Quaternion>;

class TweenProperties {
public:
    struct Entry {
        std::string name;
        std::function<bool(const Object&)> accepts;
        std::function<PropValue(Object&)> get;
        std::function<void(Object&, const PropValue&)> set;
    };
    template <class T, class V>
    static void Register(std::string name, std::function<V(T&)> get, std::function<void(T&, const V&)> set) {
        Add({std::move(name), [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
             [get](Object& o) { return PropValue(get(dynamic_cast<T&>(o))); },
             [set](Object& o, const PropValue& v) { set(dynamic_cast<T&>(o), std::get<V>(v)); }});
    }
    static void Add(Entry entry);
    static const Entry* Find(const Object& target, std::string_view name);
};

class PropParams {
public:
    struct Property {
        std::string name;
        PropValue end;
        bool relative = false;
    };

    PropParams& Prop(std::string name, PropValue end, bool relative = false);
    PropParams& SetEase(Ease ease);
    PropParams& SetEase(const AnimationCurve& curve);
    PropParams& SetLoops(int loops, PropLoopType type = PropLoopType::Restart);
    PropParams& SetDelay(float seconds);
    PropParams& SetUpdate(PropUpdate update);
    PropParams& SetId(std::string id);
    PropParams& OnStart(std::function<void()> fn);
    PropParams& OnUpdate(std::function<void()> fn);
    PropParams& OnStepComplete(std::function<void()> fn);
    PropParams& OnComplete(std::function<void()> fn);

    std::vector<Property> props;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;
    int loops = 1;
    PropLoopType loopType = PropLoopType::Restart;
    float delay = 0;
    PropUpdate update = PropUpdate::Update;
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
};

class PropTween {
public:
    // One tween over all the properties in params; properties the target lacks are logged and
    // skipped. The tween belongs to the target: it is killed with it and by Kill(target).
    static std::shared_ptr<Tween> To(Object& target, float duration, const PropParams& params);
    static std::shared_ptr<Tween> To(Object& target, float duration, std::string property, PropValue end,
                                     bool relative = false);
    // A plain value through a getter and setter; `owner` (optional) is what Kill matches.
    static std::shared_ptr<Tween> Value(std::function<float()> get, std::function<void(float)> set, float end,
                                        float duration, const PropParams& params = {}, const Object* owner = nullptr);

    static int Kill(const Object& target);      // without completing
    static int Complete(const Object& target);  // jump to the end, callbacks run
    static int KillById(const std::string& id);
    static bool IsTweening(const Object& target);

    static LoopType CoreLoop(PropLoopType type);
    static TweenUpdate CoreUpdate(PropUpdate update);
};

}  // namespace engine

ENGINE_ENUM(engine::PropLoopType, {"Restart", engine::PropLoopType::Restart}, {"Yoyo", engine::PropLoopType::Yoyo},
            {"YoyoInverse", engine::PropLoopType::YoyoInverse}, {"Incremental", engine::PropLoopType::Incremental})
ENGINE_ENUM(engine::PropUpdate, {"Update", engine::PropUpdate::Update},
            {"TimeScaleIndependentUpdate", engine::PropUpdate::TimeScaleIndependentUpdate},
            {"FixedUpdate", engine::PropUpdate::FixedUpdate})
