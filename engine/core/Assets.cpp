/*
 * Turns trees of scene objects into Json and back, and rests saving, templates and instantiation
 * on that one pair. The writer numbers the objects and components before writing, so a reference
 * inside the trees becomes a number, one to a template's root a name and, while cloning, any other
 * a slot in a side list. The reader builds all objects, then fills component fields, then
 * registers the result and may run lifecycle calls. Templates are read into a store and kept by
 * name in the engine's state; a clone is a write followed at once by a read, with no file between.
 */
#include "engine/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/EngineImpl.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Serde.h"

namespace engine {
namespace fs = std::filesystem;

// Use one writer for everything that may refer to each other, and call AssignIds on every root
// before the first Object_. Object_ looks ids up with operator[], which would quietly give 0 to an
// object that was never numbered.
struct Engine::Impl::AssetWriter {
    std::unordered_map<const Object*, int> ids;
    std::vector<Object*>* externals = nullptr;  // set when cloning: references outside stay as they are
    int next = 1;

    // Numbers in pre-order: an object with two components takes 1, 2 and 3, and its first child 4.
    void AssignIds(const SceneObject& o) {
        ids[&o] = next++;
        for (auto& c : o.components()) ids[c.get()] = next++;
        for (Transform* t : o.transform().children()) AssignIds(t->gameObject());
    }

    // The order of the cases matters. Ids come first, so a clone of a template that refers to
    // itself points at the copy and not back at the template.
    Json Reference(const Object* target) {
        if (!target) return nullptr;
        // Transforms are not written; their object stands for them (a Transform field reads an
        // object reference back as that object's transform).
        if (auto* tr = dynamic_cast<const Transform*>(target)) target = &tr->gameObject();
        if (auto it = ids.find(target); it != ids.end()) return Json{{"$ref", it->second}};
        if (auto* so = dynamic_cast<const SceneObject*>(target)) {
            std::string name = Templates::NameOf(*so);
            // NameOf answers for any object inside a template, but the name can stand for the root
            // alone, hence the second test.
            if (!name.empty() && &so->transform().root() == &so->transform()) return Json{{"$template", name}};
        }
        if (externals) {
            externals->push_back(const_cast<Object*>(target));
            // The index of the entry just pushed. Each reference takes its own slot, even when two
            // have the same target.
            return Json{{"$ext", externals->size() - 1}};
        }
        Log::Warning("A reference to \"" + target->name + "\" outside the saved objects is written as none");
        return nullptr;
    }

    Json Object_(const SceneObject& o) {
        Json j;
        j["$id"] = ids[&o];
        j["name"] = o.name;
        // Values equal to the defaults are left out. Build fills in the same defaults for missing
        // keys, so the two must change together.
        if (o.tag != "Untagged") j["tag"] = o.tag;
        if (o.layer != 0) j["layer"] = o.layer;
        if (!o.activeSelf()) j["active"] = false;
        const Transform& t = o.transform();
        WriteContext ctx{[this](const Object* x) { return Reference(x); }};
        Json p, r, s;
        Serde<Vector3>::Write(t.localPosition(), p, ctx);
        Serde<Quaternion>::Write(t.localRotation(), r, ctx);
        Serde<Vector3>::Write(t.localScale(), s, ctx);
        j["position"] = p;
        j["rotation"] = r;
        j["scale"] = s;
        Json comps = Json::array();
        for (auto& c : o.components()) {
            // The transform's values already stand on the object itself, as position, rotation and
            // scale.
            if (dynamic_cast<const Transform*>(c.get())) continue;
            Json cj;
            cj["$type"] = c->GetType().name;
            cj["$id"] = ids[c.get()];
            if (!c->enabled()) cj["$enabled"] = false;
            const void* owner = c.get();
            c->GetType().ForEachField([&](const FieldInfo& f) {
                Json v;
                f.write(owner, v, ctx);
                cj[f.name] = std::move(v);
            });
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) j["components"] = std::move(comps);
        Json kids = Json::array();
        for (Transform* child : t.children()) kids.push_back(Object_(child->gameObject()));
        if (!kids.empty()) j["children"] = std::move(kids);
        return j;
    }
};

// Works in three steps that must keep their order: Build for each root, ReadAllFields once, then
// Finish.
struct Engine::Impl::AssetReader {
    Scene& scene;
    std::string where;
    const std::vector<Object*>* externals = nullptr;
    std::unordered_map<long long, Object*> ids;
    // Points into the Json being read, which must therefore stay alive and unchanged until
    // ReadAllFields is done.
    std::vector<std::pair<Component*, const Json*>> fieldWork;
    std::vector<SceneObject*> created;  // pre-order

    // Makes one object with its components and children and returns it, or null for an entry that
    // is not an object; the caller carries on with the rest. The parent is complete before its
    // children are built, which the activeInHierarchy_ value below relies on.
    SceneObject* Build(const Json& j, Transform* parent) {
        if (!j.is_object()) {
            Log::Error("Malformed object entry in " + where);
            return nullptr;
        }
        SceneObject& o = scene.NewObject(j.value("name", std::string("GameObject")));
        created.push_back(&o);
        // An entry without an id is still built, it just cannot be referred to. If an id occurs
        // twice, the later entry wins.
        if (j.contains("$id") && j["$id"].is_number_integer()) ids[j["$id"].get<long long>()] = &o;
        o.tag = j.value("tag", std::string("Untagged"));
        if (auto it = j.find("layer"); it != j.end()) {
            // A number is clamped, so 40 becomes 31; an unknown name is reported and falls back to
            // layer 0.
            if (it->is_number_integer())
                o.layer = std::clamp(it->get<int>(), 0, 31);
            else if (it->is_string()) {
                int l = Layers::NameToLayer(it->get<std::string>());
                if (l < 0) Log::Error("Unknown layer \"" + it->get<std::string>() + "\" in " + where);
                o.layer = std::max(l, 0);
            }
        }
        o.activeSelf_ = j.value("active", true);
        // Position, rotation and scale hold no references, so this context resolves everything to
        // null.
        ReadContext none{[](const Json&) -> Object* { return nullptr; }, where};
        Transform& t = o.transform();
        Vector3 v = Vector3::zero();
        if (j.contains("position")) Serde<Vector3>::Read(j["position"], v, none);
        t.localPosition_ = v;
        Quaternion q = Quaternion::identity();
        if (j.contains("rotation")) Serde<Quaternion>::Read(j["rotation"], q, none);
        t.localRotation_ = q;
        Vector3 s = Vector3::one();
        if (j.contains("scale")) Serde<Vector3>::Read(j["scale"], s, none);
        t.localScale_ = s;
        if (parent) {
            // A new object starts among the scene's roots, so a child has to be taken out there
            // and linked in both directions.
            std::erase(scene.roots_, &o);
            t.parent_ = parent;
            parent->children_.push_back(&t);
        }
        // An active child of an inactive parent gets false here while keeping its own activeSelf_.
        o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
        // Field values are read after every object exists, so keep pointers into the file itself.
        static const Json kNone = Json::array();
        auto found = j.find("components");
        const Json& components = found != j.end() && found->is_array() ? *found : kNone;
        for (const Json& cj : components) {
            std::string type = cj.value("$type", std::string());
            const TypeInfo* info = Registry::Find(type);
            Component* c = nullptr;
            // The writer emits no such entry, but a file may have one; it stands for the transform
            // the object already has, so that its id and fields apply to that and no second one is
            // made.
            if (type == "Transform") {
                c = &t;
            } else if (!info || !info->create) {
                Log::Error("Unknown component type \"" + type + "\" on \"" + o.name + "\" in " + where);
                // The skipped component's id is not recorded, so references to it later resolve to
                // null with a warning.
                continue;
            } else {
                auto made = info->create();
                c = dynamic_cast<Component*>(made.get());
                if (!c) {
                    Log::Error("\"" + type + "\" is not a component type (in " + where + ")");
                    continue;
                }
                // Ownership passes from made to the object's component list; until this point a
                // wrong type is destroyed with made.
                made.release();
                c->object_ = &o;
                c->enabled_ = cj.value("$enabled", true);
                o.components_.push_back(std::unique_ptr<Component>(c));
            }
            if (cj.contains("$id") && cj["$id"].is_number_integer()) ids[cj["$id"].get<long long>()] = c;
            fieldWork.emplace_back(c, &cj);
        }
        if (auto kids = j.find("children"); kids != j.end() && kids->is_array())
            for (const Json& child : *kids) Build(child, &t);
        return &o;
    }

    // The counterpart of Reference. Anything that is not an object, such as the null written for
    // no target, gives null.
    Object* Resolve(const Json& j) {
        if (!j.is_object()) return nullptr;
        if (auto it = j.find("$ref"); it != j.end() && it->is_number_integer()) {
            auto found = ids.find(it->get<long long>());
            if (found == ids.end()) {
                Log::Warning("Reference to unknown id " + it->dump() + " in " + where);
                return nullptr;
            }
            return found->second;
        }
        if (auto it = j.find("$template"); it != j.end() && it->is_string()) {
            auto t = Templates::Load(it->get<std::string>());
            if (!t) Log::Warning("Template \"" + it->get<std::string>() + "\" named in " + where + " is missing");
            return t.get();
        }
        // Side-list slots mean something only while cloning; a read from a file has no list, so
        // the key is ignored there.
        if (auto it = j.find("$ext"); it != j.end() && externals && it->is_number_unsigned()) {
            size_t k = it->get<size_t>();
            return k < externals->size() ? (*externals)[k] : nullptr;
        }
        return nullptr;
    }

    // Registers the new objects with the engine and runs their lifecycle calls when asked.
    void Finish(const std::vector<SceneObject*>& roots, bool runLifecycle) {
        // In a scene that is not running the objects are neither registered nor activated.
        if (!scene.running()) return;
        Engine& e = Engine::Get();
        // Everything is registered before the first lifecycle call, so code run by one object
        // finds the others already known to the engine.
        for (SceneObject* o : created) {
            e.RegisterObject(*o);
            for (auto& c : o->components_) e.RegisterComponent(*c);
        }
        if (!runLifecycle) return;
        // Held as Refs and tested again before each turn, because the calls of an earlier root may
        // have destroyed a later one.
        std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
        for (auto& ref : refs)
            if (ref) CurrentImpl().Activate(*ref);
    }

    // Runs after all roots are built, so a reference may point forward or into another root's
    // tree.
    void ReadAllFields() {
        ReadContext ctx{[this](const Json& j) { return Resolve(j); }, where};
        for (auto& [c, cj] : fieldWork) {
            const TypeInfo& type = c->GetType();
            void* owner = c;
            type.ForEachField([&](const FieldInfo& f) {
                auto it = cj->find(f.name);
                // A field missing from the file keeps the value the component was created with.
                if (it == cj->end()) return;
                // Caught for each field, so one bad value costs that field and not the whole
                // asset.
                try {
                    f.read(owner, *it, ctx);
                } catch (const std::exception& e) {
                    Log::Error("Field \"" + f.name + "\" of " + type.name + " in " + where + ": " + e.what());
                }
            });
        }
    }
};

namespace assets {

bool ReadFile(const std::string& path, Json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open asset file " + path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        // Assigned only after a successful parse; on failure out keeps its old content.
        out = Json::parse(ss.str());
    } catch (const std::exception& e) {
        Log::Error("Malformed asset file " + path + ": " + e.what());
        return false;
    }
    return true;
}

// Writes to a neighbouring temporary file and renames it over the target, so that a failed write
// leaves the previous asset in place.
bool WriteFile(const std::string& path, const Json& content) {
    std::error_code ec;
    // An error here shows up as a failure to open the file below.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Cannot write asset file " + path);
            return false;
        }
        out << content.dump(2) << '\n';
        if (!out) {
            Log::Error("Cannot write asset file " + path);
            return false;
        }
    }
    // Reached after the stream's scope has ended: the file has to be closed before it is moved,
    // which Windows would otherwise refuse.
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::Error("Cannot replace asset file " + path + ": " + ec.message());
        return false;
    }
    return true;
}

using Writer = Engine::Impl::AssetWriter;
using Reader = Engine::Impl::AssetReader;

// All roots are numbered before any is written, so references from one root's tree into another's
// are kept as ids.
Json WriteTrees(const std::vector<const SceneObject*>& roots) {
    Writer w;
    for (auto* r : roots) w.AssignIds(*r);
    Json out = Json::object();
    out["objects"] = Json::array();
    for (auto* r : roots) out["objects"].push_back(w.Object_(*r));
    return out;
}

Json WriteTree(const SceneObject& root) { return WriteTrees({&root}); }

namespace {
std::vector<SceneObject*> Read(const Json& file, Scene& scene, Transform* parent, const std::string& where,
                               bool runLifecycle, const std::vector<Object*>* externals) {
    // The reader lives for this call only; ids from one asset mean nothing in the next.
    Reader r{scene, where};
    r.externals = externals;
    std::vector<SceneObject*> roots;
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Log::Error("Asset " + where + " has no \"objects\" list");
        return roots;
    }
    for (const Json& j : file["objects"])
        if (SceneObject* o = r.Build(j, parent)) roots.push_back(o);
    r.ReadAllFields();
    r.Finish(roots, runLifecycle);
    return roots;
}
}  // namespace

std::vector<SceneObject*> ReadTrees(const Json& file, Scene& scene, Transform* parent, const std::string& where,
                                    bool runLifecycle) {
    return Read(file, scene, parent, where, runLifecycle, nullptr);
}

}  // namespace assets

// ---- templates ----------------------------------------------------------------------------------

namespace {
std::string TemplatePath(const std::string& name) {
    return (fs::path(I().assetsRoot) / "templates" / (name + ".json")).string();
}

// Joining an absolute path would drop the templates folder in front of it, and ".." climbs out of
// it. "props/crate" passes, "/crate" and "../crate" do not.
bool SafeTemplateName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos;
}
}  // namespace

// Returns the stored object itself and no copy, so a change to it shows in later clones. A missing
// file gives an empty Ref without a message; the caller decides whether to report it.
Ref<SceneObject> Templates::Load(const std::string& name) {
    auto& i = I();
    if (auto it = i.templates.find(name); it != i.templates.end()) return Ref<SceneObject>(it->second);
    if (!SafeTemplateName(name) || !fs::exists(TemplatePath(name))) return {};
    Json content;
    if (!assets::ReadFile(TemplatePath(name), content)) return {};
    auto roots = assets::ReadTrees(content, *i.templateStore, nullptr, "template " + name, false);
    if (roots.empty()) return {};
    // Only the first object in the file becomes the template.
    SceneObject* root = roots.front();
    // An unnamed root takes the last part of the template name: "props/crate" gives "crate".
    if (root->name.empty() || root->name == "GameObject") root->name = fs::path(name).filename().string();
    i.templates[name] = root;
    // The reverse map is what lets the writer recognise a template's root, so both entries belong
    // together.
    i.templateNames[root] = name;
    return Ref<SceneObject>(root);
}

// Looks for the file without parsing it, so Load can still come back empty after a true.
bool Templates::Exists(const std::string& name) {
    return I().templates.count(name) || (SafeTemplateName(name) && fs::exists(TemplatePath(name)));
}

// Searches by the root of the object's tree, so a child of a template gives the template's name
// too.
std::string Templates::NameOf(const SceneObject& object) {
    auto& names = I().templateNames;
    auto it = names.find(&object.transform().root().gameObject());
    return it == names.end() ? std::string() : it->second;
}

// ---- instantiate ----------------------------------------------------------------------------------

namespace {
// Copies by writing and reading back, so a component's copy carries over just the fields its type
// lists. References inside the tree lead to the copies, those outside to the same objects as
// before. When pos is given, rot must be too.
Ref<SceneObject> Clone(const SceneObject& original, Transform* parent, bool placeAtWorld, const Vector3* pos,
                       const Quaternion* rot) {
    auto& i = I();
    std::vector<Object*> externals;
    assets::Writer w;
    w.externals = &externals;
    w.AssignIds(original);
    Json file = Json::object();
    file["objects"] = Json::array();
    file["objects"].push_back(w.Object_(original));

    Scene* scene = parent ? parent->gameObject().scene() : Scenes::ActiveScene();
    if (!scene) scene = i.persistent.get();
    // Build first without lifecycle calls, place the copy, then run its created/enabled calls.
    auto roots = assets::Read(file, *scene, parent, "copy of " + original.name, false, &externals);
    if (roots.empty()) return {};
    SceneObject* copy = roots.front();
    copy->name = original.name + "(Clone)";
    Transform& t = copy->transform();
    // Explicit values are in world space, even under a parent. With neither case the copy keeps
    // the original's local values: a child at local (1,0,0) cloned without a parent lands at
    // (1,0,0), wherever its old parent stood.
    if (pos) {
        t.SetPosition(*pos);
        t.SetRotation(*rot);
    } else if (parent && placeAtWorld) {
        const Transform& o = original.transform();
        t.SetPosition(o.position());
        t.SetRotation(o.rotation());
    }
    // Only now, so that code run by the copy's activation sees its final name and place.
    if (scene->running()) i.Activate(*copy);
    return Ref<SceneObject>(copy);
}
}  // namespace

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return {};
    }
    return Clone(*original, nullptr, false, nullptr, nullptr);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return {};
    }
    return Clone(*original, parent, worldPositionStays, nullptr, nullptr);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return {};
    }
    return Clone(*original, parent, false, &position, &rotation);
}

}  // namespace engine
