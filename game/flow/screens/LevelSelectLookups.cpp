/*
 * Small lookups that turn a scene object's name, children or list position into a value, logging
 * an error and returning 0 or an empty reference when a number or picture can't be found.
 */
#include "game/flow/screens/LevelSelectLookups.h"

#include <charconv>

namespace level_select {

int NumberFromName(const engine::SceneObject& object, size_t digits) {
    const std::string& name = object.name;
    if (name.size() >= digits) {
        // With digits = 2, "Car 7" leaves " 7" and "Car12" leaves "12". One leading space or plus
        // sign is stripped below because from_chars accepts neither.
        std::string_view tail(name.data() + name.size() - digits, digits);
        while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
        if (!tail.empty() && tail.front() == '+') tail.remove_prefix(1);
        int value = 0;
        auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), value);
        // The whole tail must be consumed, so "7a" fails instead of giving 7.
        if (ec == std::errc() && end == tail.data() + tail.size() && !tail.empty()) return value;
    }
    engine::Log::Error("\"" + name + "\": no number in the last " + std::to_string(digits) + " characters of the name",
                       &object);
    return 0;
}

engine::Ref<engine::SpriteRenderer> FirstSprite(const engine::SceneObject& object) {
    return object.GetComponentInChildren<engine::SpriteRenderer>(true);
}

engine::Ref<engine::SceneObject> Picture(const std::vector<engine::Ref<engine::SceneObject>>& pictures, int oneBased,
                                         const std::string& what, const engine::Object* context) {
    // The range is tested before the element, so index 0 or an empty list never reaches the
    // subscript.
    if (oneBased >= 1 && oneBased <= static_cast<int>(pictures.size()) && pictures[oneBased - 1])
        return pictures[oneBased - 1];
    engine::Log::Error(what + " " + std::to_string(oneBased) + " is not among the " + std::to_string(pictures.size()) +
                           " vehicle pictures",
                       context);
    return {};
}

}  // namespace level_select
