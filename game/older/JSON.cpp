/*
 * Builds the current level from a JSON layout in the package. Load names the file after the level,
 * has Copy write it to the persistent data folder, reads that copy back, parses it and gives it to
 * Place. Place walks groups, scenes and objects in file order and instantiates a template for each
 * entry. The first problem is logged and ends the work, and objects placed before it stay in the
 * scene. The entry named mainName also carries the countdown and grade limits for GameMain.
 */
#include "game/older/JSON.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/PackageAssets.h"
#include "game/flow/GameData.h"
#include "game/older/GameMain.h"

ENGINE_REGISTER(JSON) {
    t.Field("level", &JSON::level);
    t.Field("mLevelName", &JSON::mLevelName);
}

using namespace engine;

namespace {

// Why the placing stopped; empty while it goes on.
struct Failure {
    std::string why;
    explicit operator bool() const { return !why.empty(); }
};

// Fetches a member of the wanted type, or records why not and returns null. The pointer leads into
// parent, so the layout must outlive it. An earlier failure is kept, so the message names the
// first cause.
const Json* Member(const Json& parent, const char* key, Json::value_t type, Failure& failure, const std::string& at) {
    if (failure) return nullptr;
    // The check is needed before the lookup below: operator[] on a const object requires the key
    // to exist.
    if (!parent.is_object() || !parent.contains(key)) {
        failure.why = "no \"" + std::string(key) + "\" in " + at;
        return nullptr;
    }
    const Json& value = parent[key];
    if (value.type() != type) {
        failure.why = "\"" + std::string(key) + "\" in " + at + " is not " +
                      (type == Json::value_t::array ? "an array" : "a string");
        return nullptr;
    }
    return &value;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (*first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, out);
    // The whole text must be used up: "12" is an int, but "12s", "1.5" and "12 " are not. A value
    // too large for the type fails through the error code.
    return error == std::errc() && end == last;
}

// Element 0 of an array of {"x","y","z"} number texts.
bool ReadVector(const Json& object, const char* key, Vector3& out, Failure& failure, const std::string& at) {
    const Json* list = Member(object, key, Json::value_t::array, failure, at);
    if (!list) return false;
    // Checked before element 0 is read below; further elements of the array are ignored.
    if (list->empty()) {
        failure.why = "\"" + std::string(key) + "\" in " + at + " is empty";
        return false;
    }
    float v[3];
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const Json* text = Member((*list)[0], axes[i], Json::value_t::string, failure, at + " " + key);
        if (!text) return false;
        if (!ParseNumber(text->get<std::string>(), v[i])) {
            failure.why = "\"" + text->get<std::string>() + "\" is not a number (" + at + " " + key + "." + axes[i] + ")";
            return false;
        }
    }
    // Written only once all three axes have been read, so a failure leaves out unchanged.
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadInt(const Json& object, const char* key, int& out, Failure& failure, const std::string& at) {
    const Json* text = Member(object, key, Json::value_t::string, failure, at);
    if (!text) return false;
    int value = 0;
    if (!ParseNumber(text->get<std::string>(), value)) {
        failure.why = "\"" + text->get<std::string>() + "\" is not a whole number (" + at + " " + key + ")";
        return false;
    }
    // Reached only by a good value, so callers can pass a field directly and it keeps its old
    // value on failure.
    out = value;
    return true;
}

}  // namespace

// Admits ASCII letters, digits, underscore, hyphen, parentheses and inner spaces, such as "Cube
// (1)". Slashes and dots are refused, because the name is appended to templatePrefix and must not
// lead to another folder.
bool JSON::IsTemplateName(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == ' ' || c == '(' || c == ')';
        if (!ok) return false;
    }
    return true;
}

void JSON::Start() { StartCoroutine(Load()); }

// Needs mLevelName to be set. The copy is written anew on each load, and if the package cannot be
// read the level is not built from a copy left by an earlier run.
bool JSON::Copy(const std::string& copyPath) {
    const std::string url = PackageAssets::Url(mLevelName);
    std::string bytes, error;
    const bool read = PackageAssets::Read(url, bytes, error);
    Log::Info(url);
    if (!read) {
        Log::Error("JSON: cannot fetch the layout: " + error + "; the level is not laid out", this);
        return false;
    }
    if (!PackageAssets::WriteWhole(copyPath, bytes, error)) {
        Log::Error("JSON: cannot copy the layout: " + error + "; the level is not laid out", this);
        return false;
    }
    return true;
}

Task JSON::Load() {
    level = GameData::currentLevel;
    // Level 3 gives "Level3.txt". This must be set before Copy, which builds its source address
    // from it.
    mLevelName = "Level" + std::to_string(level) + ".txt";
    const std::string copyPath = App::persistentDataPath() + "/" + mLevelName;
    if (!Copy(copyPath)) co_return;

    std::ifstream in(copyPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a copy that could not be opened. An empty one passes this test and is turned away by
    // the parser instead.
    if (!in) {
        Log::Error("JSON: cannot read the layout copy " + copyPath + "; the level is not laid out", this);
        co_return;
    }
    // With false as the last argument the parser throws nothing; bad text gives a discarded value,
    // tested next.
    Json layout = Json::parse(text.str(), nullptr, false);
    if (layout.is_discarded()) {
        Log::Error("JSON: " + mLevelName + " is not JSON; the level is not laid out", this);
        co_return;
    }
    Place(layout);
}

void JSON::Place(const Json& layout) {
    Failure failure;
    int placed = 0;
    // Takes failure and placed by reference, so the message shows their values at the moment of
    // the stop.
    auto stop = [&] {
        Log::Error("JSON: " + mLevelName + ": " + failure.why + "; placing stops after " + std::to_string(placed) +
                       " objects",
                   this);
    };
    const Json* groups = Member(layout, "GameObjects", Json::value_t::array, failure, "the layout");
    if (!groups) return stop();
    for (size_t g = 0; g < groups->size(); ++g) {
        const std::string groupAt = "GameObjects[" + std::to_string(g) + "]";
        const Json* scenes = Member((*groups)[g], "scenes", Json::value_t::array, failure, groupAt);
        if (!scenes) return stop();
        for (size_t s = 0; s < scenes->size(); ++s) {
            const std::string sceneAt = groupAt + ".scenes[" + std::to_string(s) + "]";
            const Json* objects = Member((*scenes)[s], "gameObject", Json::value_t::array, failure, sceneAt);
            if (!objects) return stop();
            for (size_t o = 0; o < objects->size(); ++o) {
                const Json& entry = (*objects)[o];
                const std::string at = sceneAt + ".gameObject[" + std::to_string(o) + "]";
                const Json* nameValue = Member(entry, "name", Json::value_t::string, failure, at);
                if (!nameValue) return stop();
                const std::string name = nameValue->get<std::string>();
                Vector3 position, euler, scale;
                // The vectors are read before anything is created, so an entry with a bad one
                // leaves no half-placed object behind.
                if (!ReadVector(entry, "position", position, failure, at) ||
                    !ReadVector(entry, "rotation", euler, failure, at) ||
                    !ReadVector(entry, "scale", scale, failure, at))
                    return stop();
                Ref<SceneObject> original;
                // A refused name never reaches Load; it leaves original empty and is reported like
                // a template that does not exist.
                if (IsTemplateName(name)) original = Templates::Load(templatePrefix + name);
                if (!original) {
                    failure.why = "no template for the object name \"" + name + "\" (" + at + ")";
                    return stop();
                }
                auto copy = Instantiate(original, position, Quaternion::Euler(euler.x, euler.y, euler.z));
                if (!copy) {
                    failure.why = "\"" + name + "\" could not be placed (" + at + ")";
                    return stop();
                }
                // Instantiate is given only the position and rotation, so the scale follows
                // separately.
                copy->transform().SetLocalScale(scale);
                // Counted before the extra values of the main entry are read, so if "Time" is
                // missing there, the main object is in the scene and in the count.
                ++placed;
                if (name != mainName) continue;
                auto driver = copy->GetComponent<GameMain>();
                if (!driver) {
                    failure.why = "the \"" + mainName + "\" template has no GameMain (" + at + ")";
                    return stop();
                }
                // The layout gives whole seconds while time is a float, so the value goes through
                // an int; a "Time" of "90.5" is refused.
                int value = 0;
                if (!ReadInt(entry, "Time", value, failure, at)) return stop();
                driver->time = static_cast<float>(value);
                // These go straight into the new driver's fields, in time for GameMain::Start to
                // hand them to GameData. If "y" fails, winGold already has its new value and the
                // other two keep theirs.
                if (!ReadInt(entry, "j", driver->winGold, failure, at)) return stop();
                if (!ReadInt(entry, "y", driver->winGilver, failure, at)) return stop();
                if (!ReadInt(entry, "t", driver->winCopper, failure, at)) return stop();
            }
        }
    }
}
