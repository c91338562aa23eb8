/*
 * Turns a table of named arguments into one move, rotate or scale tween on an object's transform.
 * The public starters differ only in the kind and mode they pass to Start, which kills older
 * tweens of that kind, works out the end value, fills in the options and hands the tween to
 * TweenSystem. No list of tweens is kept here: the id text, such as "hash:move:door", records the
 * kind and name, and Start, Stop, StopByName and Count all find tweens through it.
 */
#include "engine/tween/HashTween.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {
// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter because tolower is undefined for negative char values.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
// Indexed by the Kind enum, so the order here must match Move, Rotate, Scale. StopByName and the
// "hash:" tests in Stop and Count depend on the same texts.
const char* KindTag(int kind) {
    static const char* tags[] = {"hash:move", "hash:rotate", "hash:scale"};
    return tags[kind];
}
}  // namespace

// ---- Hash ------------------------------------------------------------------------------------
HashTween::Hash::Hash(std::initializer_list<std::pair<std::string, Arg>> items) {
    // Going through Set means a repeated key does not add a second entry: {"time", 1} followed by
    // {"Time", 2} leaves one entry holding 2.
    for (auto& [k, v] : items) Set(k, v);
}

// Replacing a value keeps the spelling and position of the first key. Returns the table itself so
// calls can be chained.
HashTween::Hash& HashTween::Hash::Set(std::string key, Arg value) {
    for (auto& [k, v] : items_)
        if (SameKey(k, key)) {
            v = std::move(value);
            return *this;
        }
    items_.emplace_back(std::move(key), std::move(value));
    return *this;
}

bool HashTween::Hash::Has(std::string_view key) const { return Get(key) != nullptr; }

// The pointer leads into the table's own vector, so it must not be kept across a Set, which may
// move the entries. Null means the key is absent.
const HashTween::Arg* HashTween::Hash::Get(std::string_view key) const {
    for (auto& [k, v] : items_)
        if (SameKey(k, key)) return &v;
    return nullptr;
}

// Accepts float, double and int, so {"time", 1} works as well as {"time", 1.0f}. A bool or a text
// such as "2" counts as no number and gives the fallback.
float HashTween::Hash::Float(std::string_view key, float fallback) const {
    const Arg* a = Get(key);
    if (!a) return fallback;
    if (auto f = std::get_if<float>(a)) return *f;
    if (auto d = std::get_if<double>(a)) return static_cast<float>(*d);
    if (auto i = std::get_if<int>(a)) return static_cast<float>(*i);
    return fallback;
}

// An int counts as true when it is not 0; other types give the fallback.
bool HashTween::Hash::Bool(std::string_view key, bool fallback) const {
    const Arg* a = Get(key);
    if (!a) return fallback;
    if (auto b = std::get_if<bool>(a)) return *b;
    if (auto i = std::get_if<int>(a)) return *i != 0;
    return fallback;
}

// Absent keys, values of another type and null character pointers all come back as an empty
// string, which callers treat as not given.
std::string HashTween::Hash::String(std::string_view key) const {
    const Arg* a = Get(key);
    if (!a) return {};
    if (auto s = std::get_if<std::string>(a)) return *s;
    if (auto c = std::get_if<const char*>(a)) return *c ? *c : "";
    return {};
}

// ---- moves -----------------------------------------------------------------------------------
namespace {
// A callback entry: a function, or a method name sent to an object.
std::function<void()> CallbackOf(const HashTween::Hash& args, std::string_view key, SceneObject& self,
                                 std::string_view targetKey) {
    // A function is used as it is. A non-empty text becomes a message to the receiver, and
    // anything else yields an empty callback.
    const HashTween::Arg* a = args.Get(key);
    if (!a) return {};
    if (auto fn = std::get_if<std::function<void()>>(a)) return *fn;
    std::string method = args.String(key);
    if (method.empty()) return {};
    // The tweened object receives the message unless the target key holds an object reference.
    Ref<SceneObject> receiver(&self);
    if (const HashTween::Arg* t = args.Get(targetKey))
        if (auto r = std::get_if<Ref<SceneObject>>(t)) receiver = *r;
    // The receiver is tested at each call, not here, because it may be gone by the time the tween
    // fires.
    return [receiver, method] {
        if (receiver) receiver->SendMessage(method);
    };
}

// Builds a vector in layers: the base, then the whole vector if given, then single axes on top. A
// base of (1, 2, 3) with only "x" = 5 gives (5, 2, 3), so the caller chooses through the base what
// an unnamed axis means.
Vector3 Axes(const HashTween::Hash& args, const char* vectorKey, Vector3 base) {
    if (const HashTween::Arg* a = args.Get(vectorKey))
        if (auto v = std::get_if<Vector3>(a)) base = *v;
    base.x = args.Float("x", base.x);
    base.y = args.Float("y", base.y);
    base.z = args.Float("z", base.z);
    return base;
}
}  // namespace

// The end value is computed during this call, so a delayed tween aims at a goal worked out from
// the pose before the delay.
std::shared_ptr<Tween> HashTween::Start(SceneObject& object, const Hash& args, Kind kind, Mode mode) {
    Transform& tr = object.transform();
    const bool local = kind == Kind::Scale || args.Bool("islocal", false);
    Ref<Transform> ref(&tr);

    // Earlier moves of the same kind on this object give way.
    for (auto& old : TweenSystem::Get().TweensOf(&tr))
        if (old->id.rfind(KindTag(static_cast<int>(kind)), 0) == 0) old->Kill();

    // The accessors hold a Ref and the space flag by value because they outlive this call; the
    // local variables do not.
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
    Vector3 end;
    bool shortest = false;
    const char* vectorKey = mode == Mode::To ? (kind == Kind::Move     ? "position"
                                                : kind == Kind::Rotate ? "rotation"
                                                                       : "scale")
                                             : "amount";
    switch (kind) {
        case Kind::Move:
            get = [ref, local] { return local ? ref->localPosition() : ref->position(); };
            set = [ref, local](const Vector3& v) { local ? ref->SetLocalPosition(v) : ref->SetPosition(v); };
            if (mode == Mode::To) {
                // The current position as base makes axes that were not named end where they are
                // now.
                end = Axes(args, vectorKey, get());
            } else {
                Vector3 amount = Axes(args, vectorKey, Vector3::zero());
                // By follows the object's own axes: the local rotation takes the amount into
                // parent space, TransformDirection into world space. Add uses the amount unturned,
                // so with "islocal" it runs along the parent's axes.
                if (mode == Mode::By) amount = local ? tr.localRotation() * amount : tr.TransformDirection(amount);
                end = get() + amount;
            }
            break;
        case Kind::Rotate:
            get = [ref, local] { return local ? ref->localEulerAngles() : ref->eulerAngles(); };
            set = [ref, local](const Vector3& v) { local ? ref->SetLocalEulerAngles(v) : ref->SetEulerAngles(v); };
            if (mode == Mode::To) {
                end = Axes(args, vectorKey, get());
                // Only a rotation to a fixed goal asks for the shortest way. By and Add have to
                // keep whole turns, which would otherwise shrink to no movement.
                shortest = true;
            } else {
                Vector3 amount = Axes(args, vectorKey, Vector3::zero());
                // By counts in turns: 0.25 becomes 90 degrees.
                if (mode == Mode::By) amount = amount * 360.0f;
                end = get() + amount;
            }
            break;
        case Kind::Scale:
            get = [ref] { return ref->localScale(); };
            set = [ref](const Vector3& v) { ref->SetLocalScale(v); };
            // By multiplies, so its base is one and unnamed axes keep their size: scale (2, 2, 2)
            // with "x" = 3 ends at (6, 2, 2). Add uses a base of zero for the same effect.
            if (mode == Mode::To)
                end = Axes(args, vectorKey, get());
            else if (mode == Mode::By)
                end = Vector3::Scale(get(), Axes(args, vectorKey, Vector3::one()));
            else
                end = get() + Axes(args, vectorKey, Vector3::zero());
            break;
    }

    auto t = MakeValueTween<Vector3>(get, set, end, args.Float("time", 1.0f), shortest);
    // The transform, not the scene object, is the target, matching the lookups by transform in
    // this function, Stop and Count.
    t->SetTargetObject(tr);
    t->delay = args.Float("delay", 0);
    t->ease = Ease::OutExpo;
    if (const Arg* e = args.Get("easetype")) {
        if (auto en = std::get_if<Ease>(e)) {
            t->ease = *en;
        } else {
            const std::string name = args.String("easetype");
            // A failed lookup leaves the ease alone, so an unknown name is logged and the tween
            // still runs with OutExpo.
            if (!EaseFromName(name, t->ease)) Log::Error("HashTween: unknown easetype \"" + name + "\"", &object);
        }
    }
    // Anything other than these two words, "none" included, leaves the tween's own loop settings
    // in place.
    const std::string loop = args.String("looptype");
    if (SameKey(loop, "loop"))
        t->loops = -1;
    else if (SameKey(loop, "pingpong")) {
        t->loops = -1;
        t->loopType = LoopType::Yoyo;
    }
    t->update = args.Bool("ignoretimescale", false) ? TweenUpdate::Unscaled : TweenUpdate::Scaled;
    std::string tag = KindTag(static_cast<int>(kind));
    const std::string name = args.String("name");
    // The kind tag has to come first, since the search for older tweens compares the start of the
    // id. That way a new move replaces an older one whatever name either has.
    t->id = name.empty() ? tag : tag + ":" + name;
    t->onStart = CallbackOf(args, "onstart", object, "onstarttarget");
    t->onUpdate = CallbackOf(args, "onupdate", object, "onupdatetarget");
    t->onComplete = CallbackOf(args, "oncomplete", object, "oncompletetarget");
    // Added last, once the target, options and callbacks are all set.
    return TweenSystem::Get().Add(t);
}

std::shared_ptr<Tween> HashTween::MoveTo(SceneObject& o, const Hash& a) { return Start(o, a, Kind::Move, Mode::To); }
std::shared_ptr<Tween> HashTween::MoveBy(SceneObject& o, const Hash& a) { return Start(o, a, Kind::Move, Mode::By); }
std::shared_ptr<Tween> HashTween::MoveAdd(SceneObject& o, const Hash& a) { return Start(o, a, Kind::Move, Mode::Add); }
std::shared_ptr<Tween> HashTween::RotateTo(SceneObject& o, const Hash& a) {
    return Start(o, a, Kind::Rotate, Mode::To);
}
std::shared_ptr<Tween> HashTween::RotateBy(SceneObject& o, const Hash& a) {
    return Start(o, a, Kind::Rotate, Mode::By);
}
std::shared_ptr<Tween> HashTween::RotateAdd(SceneObject& o, const Hash& a) {
    return Start(o, a, Kind::Rotate, Mode::Add);
}
std::shared_ptr<Tween> HashTween::ScaleTo(SceneObject& o, const Hash& a) { return Start(o, a, Kind::Scale, Mode::To); }
std::shared_ptr<Tween> HashTween::ScaleBy(SceneObject& o, const Hash& a) { return Start(o, a, Kind::Scale, Mode::By); }
std::shared_ptr<Tween> HashTween::ScaleAdd(SceneObject& o, const Hash& a) {
    return Start(o, a, Kind::Scale, Mode::Add);
}

// Ends moves, rotations and scales alike but leaves tweens with other ids on the same transform
// running. Returns how many it killed.
int HashTween::Stop(SceneObject& object) {
    int n = 0;
    for (auto& t : TweenSystem::Get().TweensOf(&object.transform()))
        if (t->id.rfind("hash:", 0) == 0) {
            t->Kill();
            ++n;
        }
    return n;
}

// Not tied to one object: every kind is tried with the name, and the counts are summed. The ids
// must be put together exactly as Start does it.
int HashTween::StopByName(const std::string& name) {
    int n = 0;
    for (const char* tag : {"hash:move:", "hash:rotate:", "hash:scale:"}) n += TweenSystem::Get().KillById(tag + name);
    return n;
}

int HashTween::Count(SceneObject& object) {
    int n = 0;
    for (auto& t : TweenSystem::Get().TweensOf(&object.transform()))
        if (t->id.rfind("hash:", 0) == 0) ++n;
    return n;
}

}  // namespace engine
