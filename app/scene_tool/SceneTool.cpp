/*
 * Carries out one action on a scene or template file: it checks the argument count, opens the
 * file, finds the object by its path, applies the action to that object and saves. Each refusal
 * returns before the save at the end of Run, so the file on disk changes through that one call
 * alone, and a listing returns earlier still. Field values travel as JSON in both directions.
 * Setting a field compares the value read back with the one given, because a reader that cannot
 * use a value may skip it without an error.
 */
#include "app/scene_tool/SceneTool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Core.h"

namespace scene_tool {
namespace {

using engine::Component;
using engine::Json;
using engine::SceneObject;

// Default stream formatting keeps six significant digits, so 0.1f prints as 0.1 and 1234567 as
// 1.23457e+06: text to read, not to load back.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string Vec(const engine::Vector3& v) { return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")"; }
std::string Col(const engine::Color& c) {
    return "(" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + ")";
}

// Climbs from the object to its root and puts each name in front: "Leaf", then "Child/Leaf", then
// "Root/Child/Leaf".
std::string PathOf(const SceneObject& o) {
    std::string path = o.name;
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// "Root/Child/Leaf": the first root of that name, then the path below it.
SceneObject* FindByPath(const engine::Scene& scene, const std::string& path) {
    // Without a slash, find gives npos and substr takes the whole text, so a plain root name needs
    // no case of its own.
    auto slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    // Roots may share a name. When the rest of the path is not below one of them, the loop goes on
    // to the next root of that name.
    for (SceneObject* root : scene.roots()) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

// The component of the type named, or of a type derived from it.
Component* FindComponent(SceneObject& o, const std::string& typeName) { return o.GetComponentByTypeName(typeName); }

// A field as stored, with references written as object paths (what `set` takes for them).
Json FieldJson(const engine::FieldInfo& f, const Component& c) {
    // A component is written as the path of its object, so the form matches what the resolver in
    // Run accepts. An empty reference fails both casts and becomes null, which is what
    // LostReference looks for.
    engine::WriteContext ctx;
    ctx.reference = [](const engine::Object* o) -> Json {
        if (auto* so = dynamic_cast<const SceneObject*>(o)) return PathOf(*so);
        if (auto* comp = dynamic_cast<const Component*>(o)) return PathOf(comp->gameObject());
        return nullptr;
    };
    Json v;
    f.write(&c, v, ctx);
    return v;
}

// Whether the field now holds what was given. Numbers match within float precision; a number may
// stand for an enumeration or a flag; a record need only match the keys given.
bool Took(const Json& given, const Json& now) {
    // The tolerance is absolute up to magnitude 1 and relative above it: 0.1 against its float
    // form passes, and 1000 may differ by 0.01.
    if (given.is_number() && now.is_number()) {
        const double a = given.get<double>(), b = now.get<double>();
        return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
    }
    // The number is not compared with the name here, so Run has to test skippedText before it
    // relies on this answer.
    if (given.is_number() && now.is_string()) return true;  // an enumeration set by its value (text refuses it)
    if (given.is_number() && now.is_boolean()) return (given.get<double>() != 0) == now.get<bool>();
    if (given.is_boolean() && now.is_number()) return (given.get<bool>() ? 1.0 : 0.0) == now.get<double>();
    if (given.is_array() && now.is_array()) {
        // Lengths must agree: [1, 2] does not match a stored [1, 2, 0].
        if (given.size() != now.size()) return false;
        for (size_t i = 0; i < given.size(); ++i)
            if (!Took(given[i], now[i])) return false;
        return true;
    }
    if (given.is_object() && now.is_object()) {
        for (auto& [key, v] : given.items())
            if (!now.contains(key) || !Took(v, now[key])) return false;
        return true;
    }
    return given == now;
}

// A path given where the field now holds none: the object there lacks what the field wants.
bool LostReference(const Json& given, const Json& now) {
    if (given.is_string() && now.is_null()) return true;
    if (given.is_array() && now.is_array()) {
        // The stored list may be shorter or longer than the one given, so only the positions both
        // have are compared.
        for (size_t i = 0; i < std::min(given.size(), now.size()); ++i)
            if (LostReference(given[i], now[i])) return true;
    }
    if (given.is_object() && now.is_object()) {
        for (auto& [key, v] : given.items())
            if (now.contains(key) && LostReference(v, now[key])) return true;
    }
    return false;
}

// Splits at the last dot, so a type name may itself hold dots: "a.B.size" gives "a.B" and "size".
// Text without a dot, or with nothing on one side of it, is refused and leaves both outputs
// untouched.
bool SplitMember(const std::string& s, std::string& type, std::string& member) {
    auto dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

// For reading only: a reference shows as the bare object name, where FieldJson gives the full path
// that `set` needs for a nested object.
std::string FieldText(const engine::FieldInfo& f, const Component& c) {
    engine::WriteContext ctx;
    ctx.reference = [](const engine::Object* o) -> Json { return o ? Json(o->name) : Json(nullptr); };
    Json v;
    f.write(&c, v, ctx);
    return v.dump();
}

void List(const engine::Scene& scene, std::ostream& out) {
    // An explicit stack gives the depth-first order. Roots and children are pushed in reverse:
    // with roots A and B, A is popped first, its children then lie above B, and the whole of A
    // prints before B.
    std::vector<const SceneObject*> todo(scene.roots().rbegin(), scene.roots().rend());
    while (!todo.empty()) {
        const SceneObject* o = todo.back();
        todo.pop_back();
        out << "object: " << PathOf(*o) << "\n";
        for (auto& c : o->components()) {
            if (dynamic_cast<const engine::Transform*>(c.get())) continue;
            const engine::TypeInfo& type = c->GetType();
            out << "  component: " << type.name << "\n";
            type.ForEachField([&](const engine::FieldInfo& f) {
                out << "    field: " << f.name << " = " << FieldText(f, *c) << (f.readOnly ? " [read-only]" : "") << "\n";
            });
            // Each type holds only its own commands, so inherited ones are reached by climbing the
            // base types.
            for (const engine::TypeInfo* t = &type; t; t = t->base)
                for (auto& [name, cmd] : t->commands) {
                    // FindCommand on the component's own type gives the entry that `run` would
                    // use. A base entry at another address is therefore one that cannot be reached
                    // by this name.
                    if (t != &type && type.FindCommand(name) != &cmd) continue;  // hidden by a derived one
                    // An inherited command is printed under the component's own type, so the text
                    // can be passed to `run` as it stands.
                    out << "    command: " << type.name << "." << name << "(";
                    for (size_t i = 0; i < cmd.params.size(); ++i) out << (i ? ", " : "") << cmd.params[i];
                    out << ")\n";
                }
        }
        auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(&(*it)->gameObject());
    }
}

// Spheres come out before lines whatever order the command drew them in.
void PrintDrawing(const engine::Drawing& d, std::ostream& out) {
    for (auto& s : d.spheres)
        out << "draw: sphere at " << Vec(s.center) << " radius " << Num(s.radius) << " colour " << Col(s.color) << "\n";
    for (auto& l : d.lines)
        out << "draw: line from " << Vec(l.from) << " to " << Vec(l.to) << " colour " << Col(l.color) << "\n";
}

}  // namespace

void PrintUsage(std::ostream& err) {
    err << "usage: scene_tool FILE list\n"
           "       scene_tool FILE add PATH TYPE\n"
           "       scene_tool FILE run PATH TYPE.COMMAND [ARGS...]\n"
           "       scene_tool FILE set PATH TYPE.FIELD JSON\n";
}

// Takes the arguments without the program name: file, action, object path, member, then the value
// or the command's own arguments. A malformed command line gives kUsage, even when that shows only
// after the file was opened; a refused action or a failed write gives kFailed.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&](const std::string& why) {
        err << "scene_tool: " << why << "\n";
        PrintUsage(err);
        return kUsage;
    };
    if (args.size() < 2) return usage("needs a file and an action");
    const std::string& file = args[0];
    const std::string& action = args[1];
    // The count includes the file and the action. For `run` it is a minimum, and 0 marks an
    // unknown action.
    const size_t need = action == "list" ? 2 : action == "add" || action == "run" ? 4 : action == "set" ? 5 : 0;
    if (need == 0) return usage("unknown action \"" + action + "\"");
    // Only `run` may have more, and its surplus is checked against the command's parameters later.
    // A value such as [1, 2] that the shell split in two makes six arguments for `set` and is
    // refused here.
    if (args.size() < need || (action != "run" && args.size() != need))
        return usage("wrong number of arguments for " + action);

    // Use this only before the save, since its message promises an unchanged file.
    auto fail = [&](const std::string& why) {
        err << "scene_tool: " << why << "; " << file << " was not changed\n";
        return kFailed;
    };
    // With an error code the check returns false for a path it cannot examine instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no scene or template file at " + file);
    auto scene = engine::Scenes::OpenForEdit(file);
    if (!scene) return fail("cannot read " + file);

    // Must come before the path lookup: a listing has no args[2].
    if (action == "list") {
        List(*scene, out);
        return kOk;
    }

    SceneObject* target = FindByPath(*scene, args[2]);
    if (!target) return fail("no object at path \"" + args[2] + "\"");

    if (action == "add") {
        const engine::TypeInfo* type = engine::Registry::Find(args[3]);
        // A registered type that is not a component is refused just like an unknown name.
        if (!type || !type->IsA(Component::StaticType()))
            return fail("unknown component type \"" + args[3] + "\"");
        Component* c = target->AddComponent(*type);
        if (!c) return fail("a " + args[3] + " cannot be added");
        // Runs before the save, so the values the component gives itself on reset are stored with
        // it.
        engine::NotifyReset(*c);
        out << "added: " << type->name << " to " << PathOf(*target) << "\n";
    } else if (action == "run") {
        std::string typeName, command;
        if (!SplitMember(args[3], typeName, command)) return usage("\"" + args[3] + "\" is not TYPE.COMMAND");
        Component* c = FindComponent(*target, typeName);
        if (!c) return fail(PathOf(*target) + " has no " + typeName);
        // Looks in the component's actual type, not the type named, so naming a base type still
        // reaches the commands of the derived one.
        const engine::CommandInfo* cmd = c->GetType().FindCommand(command);
        if (!cmd) return fail(c->GetType().name + " has no command \"" + command + "\"");
        // The count check above guarantees four arguments; with exactly four this list is empty.
        std::vector<std::string> cmdArgs(args.begin() + 4, args.end());
        // An exact match lets the command read each declared parameter without checking the count
        // again.
        if (cmdArgs.size() != cmd->params.size())
            return fail(c->GetType().name + "." + command + " takes " + std::to_string(cmd->params.size()) +
                        " argument(s), given " + std::to_string(cmdArgs.size()));
        engine::CommandContext ctx(std::move(cmdArgs));
        try {
            cmd->run(*c, ctx);
        } catch (const std::exception& e) {
            // Whatever the command changed before it threw exists in memory only and is dropped
            // with the scene.
            return fail(c->GetType().name + "." + command + ": " + e.what());
        }
        out << "ran: " << c->GetType().name << "." << command << " on " << PathOf(*target) << "\n";
        PrintDrawing(ctx.draw, out);
    } else {  // set
        std::string typeName, fieldName;
        if (!SplitMember(args[3], typeName, fieldName)) return usage("\"" + args[3] + "\" is not TYPE.FIELD");
        Component* c = FindComponent(*target, typeName);
        if (!c) return fail(PathOf(*target) + " has no " + typeName);
        const engine::FieldInfo* f = c->GetType().FindField(fieldName);
        if (!f) return fail(c->GetType().name + " has no field \"" + fieldName + "\"");
        if (f->readOnly) return fail("field " + c->GetType().name + "." + fieldName + " is read-only");
        // The false turns parse exceptions off, and bad text gives a discarded value instead. Text
        // needs its JSON quotes: a bare abc is refused.
        Json value = Json::parse(args[4], nullptr, false);
        if (value.is_discarded()) return fail("\"" + args[4] + "\" is not a JSON value");
        engine::ReadContext ctx;
        // A reference is the path of an object in this file, or null for none.
        ctx.resolve = [&](const Json& j) -> engine::Object* {
            if (j.is_null()) return nullptr;
            SceneObject* o = j.is_string() ? FindByPath(*scene, j.get<std::string>()) : nullptr;
            // The throw lands in the catch around the read, so a mistyped path refuses the action
            // and does not clear the reference.
            if (!o) throw std::invalid_argument("no object at path " + j.dump());
            return o;
        };
        ctx.where = file;
        const std::string member = c->GetType().name + "." + fieldName;
        // Must be taken before the read, which overwrites the field; the last check below needs it
        // to see whether anything changed.
        const Json before = FieldJson(*f, *c);
        try {
            f->read(c, value, ctx);
        } catch (const std::exception& e) {
            return fail("field " + member + " could not take " + args[4] + ": " + e.what());
        }
        // The readers skip what they cannot use; a value that did not land is refused, not saved.
        // One that landed in another form (Euler angles for a rotation, a colour by name) changed
        // the field and stands.
        const Json now = FieldJson(*f, *c);
        // Comes first because Took accepts a number wherever text is stored.
        if (ctx.skippedText) return fail("field " + member + " could not take " + args[4] + ": it takes text");
        // Needs its own check: a field that held one object and now holds null has changed, so the
        // next check would let it through.
        if (LostReference(value, now))
            return fail("field " + member + " could not take " + args[4] + ": the object there has no part it can hold");
        // Refused only if the value does not match and the field did not move. Setting a field to
        // what it already holds leaves it unchanged, but Took accepts that.
        if (!Took(value, now) && now == before)
            return fail("field " + member + " could not take " + args[4] + ": it reads back as " + now.dump());
        out << "set: " << member << " = " << now.dump() << "\n";
    }

    // A failed write does not go through `fail`, whose message says that the file was not changed.
    if (!engine::Scenes::SaveEdited(*scene, file)) {
        err << "scene_tool: could not write " << file << "\n";
        return kFailed;
    }
    out << "saved: " << file << "\n";
    return kOk;
}

}  // namespace scene_tool
