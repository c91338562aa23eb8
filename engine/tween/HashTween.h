#pragma once
// Hash-driven tweens: moves described by tables of named values.
//
//   HashTween::RotateTo(*carriage, HashTween::Hash{{"rotation", Vector3(0, 270, 315)}, {"time", 1.1f},
//                                                  {"easetype", "linear"}, {"islocal", true}});
//
// Keys: "x", "y", "z" (one axis each; the others keep their value), "position" / "rotation" /
// "scale" / "amount" (all three), "time" (seconds, 1), "delay" (0), "easetype" (a name such as
// "easeOutExpo", or an Ease; default out-expo), "looptype" ("none", "loop", "pingPong"),
// "islocal" (false: world space; scale is always local), "ignoretimescale" (false),
// "oncomplete" / "onstart" / "onupdate" (a method name sent to the object, or a function),
// "oncompletetarget" (the object that gets the oncomplete message), "name" (for StopByName).
// A new move, rotation or scale of an object stops the earlier one of the same kind on it.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

class HashTween {
public:
    using Arg = std::variant<bool, int, float, double, std::string, const char*, Vector3, Ease, std::function<void()>,
                             Ref<SceneObject>>;

    class Hash {
    public:
        Hash() = default;
        Hash(std::initializer_list<std::pair<std::string, Arg>> items);
        Hash& Set(std::string key, Arg value);
        bool Has(std::string_view key) const;
        const Arg* Get(std::string_view key) const;  // keys compare without regard to case
        float Float(std::string_view key, float fallback) const;
        bool Bool(std::string_view key, bool fallback) const;
        std::string String(std::string_view key) const;

    private:
        std::vector<std::pair<std::string, Arg>> items_;
    };

    static std::shared_ptr<Tween> MoveTo(SceneObject& object, const Hash& args);
    static std::shared_ptr<Tween> MoveBy(SceneObject& object, const Hash& args);   // along its own axes
    static std::shared_ptr<Tween> MoveAdd(SceneObject& object, const Hash& args);  // along world axes
    static std::shared_ptr<Tween> RotateTo(SceneObject& object, const Hash& args);
    static std::shared_ptr<Tween> RotateBy(SceneObject& object, const Hash& args);   // full turns
    static std::shared_ptr<Tween> RotateAdd(SceneObject& object, const Hash& args);  // degrees
    static std::shared_ptr<Tween> ScaleTo(SceneObject& object, const Hash& args);
    static std::shared_ptr<Tween> ScaleBy(SceneObject& object, const Hash& args);  // multiplies
    static std::shared_ptr<Tween> ScaleAdd(SceneObject& object, const Hash& args);

    static int Stop(SceneObject& object);  // every hash tween of the object, not completed
    static int StopByName(const std::string& name);
    static int Count(SceneObject& object);

private:
    enum class Kind { Move, Rotate, Scale };
    enum class Mode { To, By, Add };
    static std::shared_ptr<Tween> Start(SceneObject& object, const Hash& args, Kind kind, Mode mode);
};

}  // namespace engine
