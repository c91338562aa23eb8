/*
 * Gathers the components of a named type from several roots into one list, and offers static
 * helpers for asset filter text, bounds, ancestry and object names. A search runs the shared
 * subtree lookup once for each root and joins the results in root order. The filter helpers cut a
 * dotted type name short before they match it to an asset kind. The naming helpers treat a whole
 * number after the last colon of a name as a child count.
 */
#include "authoring/GameObjectSelector.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "authoring/CalvorineMethod.h"

// Gives a new component its own object as a root, so it can search before others are picked.
void GameObjectSelector::OnReset() { roots.emplace_back(&transform()); }

void GameObjectSelector::SearchType() {
    results.clear();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (!roots[i]) {
            // An empty root is reported by its index and the remaining roots are still searched.
            engine::Log::Error("Null Root Item Elemnt At Index" + std::to_string(i), &gameObject());
            continue;
        }
        auto found = CalvorineMethod::GetComponentsInChildren(&roots[i]->gameObject(), targetTypeName, includeInactive);
        // Finds are appended as they come: a component below two overlapping roots is listed
        // twice.
        results.insert(results.end(), found.begin(), found.end());
    }
}

std::string GameObjectSelector::GetFilterStr(AssetType type) {
    if (type == AssetType::All) return "t:object";
    return "t:" + engine::EnumName(type);
}

namespace {
// Cuts at the first dot: "engine.Mesh" gives "Mesh", and a name without a dot stays whole.
std::string_view ShortName(std::string_view full) {
    const size_t dot = full.find('.');
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
}
}  // namespace

std::string GameObjectSelector::GetFilterStr(std::string_view typeFullName) {
    const std::string name(ShortName(typeFullName));
    AssetType kind;
    // A name that is an asset kind is used directly. Only after that are Component and SceneObject
    // mapped to scripts and templates, and other names pass through. These results end in a space,
    // unlike those of the AssetType overload.
    if (engine::EnumParse(name, kind)) return "t:" + name + " ";
    if (name == "Component") return "t:" + engine::EnumName(AssetType::Script) + " ";
    if (name == "SceneObject") return "t:" + engine::EnumName(AssetType::Template) + " ";
    return "t:" + name + " ";
}

bool GameObjectSelector::IsSubAssetType(AssetType type) {
    return type == AssetType::Mesh || type == AssetType::Sprite || type == AssetType::AnimationClip;
}

bool GameObjectSelector::IsSubAssetTypeName(std::string_view typeFullName) {
    AssetType kind;
    // The order matters: `kind` has a value only once the parse has succeeded.
    return engine::EnumParse(ShortName(typeFullName), kind) && IsSubAssetType(kind);
}

std::string GameObjectSelector::FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // Turns "engine::Vector3" into "engine.Vector3"; the extra increment skips the second
        // colon. At the last character compare sees just one, which cannot match.
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Works on each axis alone: (1, 5, 2) and (3, 4, 2) give (1, 4, 2), which need not be either
// input.
engine::Vector3 GameObjectSelector::CheckMinPosiiton(const engine::Vector3& current, const engine::Vector3& limit) {
    return {std::min(current.x, limit.x), std::min(current.y, limit.y), std::min(current.z, limit.z)};
}

engine::Vector3 GameObjectSelector::CheckMaxPosiiton(const engine::Vector3& current, const engine::Vector3& limit) {
    return {std::max(current.x, limit.x), std::max(current.y, limit.y), std::max(current.z, limit.z)};
}

// Climbs from the current root to the nearest ancestor, itself included, that also holds the
// child. Gives null when the two share no ancestor, and the current root when there is no child.
engine::Transform* GameObjectSelector::GetRootParent(engine::Transform* currentRoot,
                                                     const engine::Transform* targetChild) {
    if (!targetChild) return currentRoot;
    for (engine::Transform* t = currentRoot; t; t = t->parent())
        if (targetChild == t || targetChild->IsChildOf(*t)) return t;
    return nullptr;
}

// True also when the target itself is listed. Empty entries never match, as the walk ends before a
// null transform.
bool GameObjectSelector::IsParentContain(const std::vector<engine::Ref<engine::Transform>>& list,
                                         const engine::Transform* target) {
    for (const engine::Transform* t = target; t; t = t->parent())
        for (auto& r : list)
            if (r.get() == t) return true;
    return false;
}

// Gives the position of the last colon if a whole number in int range follows it, blanks around it
// allowed: "Wheels:4" and "Wheels: 12 " give 6, "Wheels:x" gives -1.
int GameObjectSelector::indexOfCountId(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return -1;
    std::string_view rest = text.substr(colon + 1);
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) return -1;
    long long value = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // Checked at each digit, so a long run of digits cannot overflow the sum. The limit admits
        // 2147483648, which is valid only with a minus sign; the test after the loop refuses it
        // otherwise.
        if (value > 2147483648LL) return -1;
    }
    if (!negative && value > 2147483647LL) return -1;
    return static_cast<int>(colon);
}

void GameObjectSelector::RenameWithChildCount(engine::SceneObject& object) {
    const int at = indexOfCountId(object.name);
    // Drops the old count before adding the new one: "Wheels:4" with six children becomes
    // "Wheels:6", not "Wheels:4:6".
    const std::string base = at >= 0 ? object.name.substr(0, static_cast<size_t>(at)) : object.name;
    object.name = base + ":" + std::to_string(object.transform().childCount());
}

engine::Transform* GameObjectSelector::FirstOrLastChildren(const engine::Transform& root, int index) {
    if (root.childCount() == 0) return nullptr;
    // Odd picks the last child, even the first. Comparing with 0 also covers negative odd numbers,
    // where the remainder is -1.
    return index % 2 != 0 ? root.GetChild(root.childCount() - 1) : root.GetChild(0);
}

void GameObjectSelector::SetParent(engine::SceneObject& object, engine::Transform* newParent) {
    object.transform().SetParent(newParent, true);
}

ENGINE_REGISTER(GameObjectSelector) {
    t.Field("targetTypeName", &GameObjectSelector::targetTypeName);
    t.Field("results", &GameObjectSelector::results);
    t.Field("includeInactive", &GameObjectSelector::includeInactive);
    t.Field("roots", &GameObjectSelector::roots);
    t.Command("SearchType", {}, [](GameObjectSelector& s, engine::CommandContext&) { s.SearchType(); });
}
