/*
 * Turns event words and counted texts into analytics events and sends them to the SDK. The word
 * builders and counters end in LogEventHit, which cleans the name and then either calls
 * LogToFirebase or, in the early seconds, queues the event in AnalyticsHeldSends. That system's
 * Tweens sends queued events once they are due, straight through LogToFirebase, so a name is
 * cleaned only once. Counters live in Prefs, and a count moves on even when its event is later
 * dropped.
 */
#include "services/AnalyticsEvent.h"

#include "engine/store/Prefs.h"
#include "sdk/analytics/Analytics.h"
#include "services/FirebaseSington.h"
#include "services/ServiceText.h"

ENGINE_REGISTER(AnalyticsEvent) {
    t.Field("analyticsKeyWord", &AnalyticsEvent::analyticsKeyWord);
    t.Field("sendAnalyticsEvnet", &AnalyticsEvent::sendAnalyticsEvnet);
    t.Method("LogAnalyticsEvent", &AnalyticsEvent::LogAnalyticsEvent);
    t.Method("LogSampleAnalytics", &AnalyticsEvent::LogSampleAnalytics);
}

// Events held during the first seconds after start-up. They belong to no scene object, so a
// scene change does not drop them, and they wait on unscaled time, so a paused game does not
// hold them longer.
class AnalyticsHeldSends : public engine::System {
public:
    // One waiting event. Its name has already been cleaned by LogEventHit, and due is a point on
    // the unscaled clock, not a remaining time.
    struct Held {
        double due;
        std::string name, parameterName;
        int64_t value;
    };
    std::vector<Held> held;

    void Tweens() override {
        double now = engine::Time::unscaledTimeAsDouble();
        // The queue is taken out first so that the loop can put entries not yet due back into held
        // without changing the vector it walks. The clear is needed because a moved-from vector
        // has no guaranteed content.
        auto list = std::move(held);
        held.clear();
        for (auto& h : list) {
            if (h.due > now)
                held.push_back(std::move(h));
            else
                AnalyticsEvent::LogToFirebase(h.name, h.parameterName, h.value);
        }
    }
};

ENGINE_SYSTEM(AnalyticsHeldSends, 350);

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The searched text must not be empty, or the loop would match at every step and never end.
// Stepping past the inserted text keeps a replacement that contains the searched text from being
// replaced again.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
    return s;
}

}  // namespace

void AnalyticsEvent::LogEventCount(const std::string& eventName) {
    if (eventName.empty()) return;
    // The count is kept under the raw text, placeholder included, so the key stays the same while
    // the number changes. With a stored 2, "Shop opened {0}" and "Shop opened" both become "Shop
    // opened 3", yet each has its own counter.
    int n = AddAndGetCountValue(eventName);
    std::string text = eventName.find("{0}") != std::string::npos ? ReplaceAll(eventName, "{0}", std::to_string(n))
                                                                  : eventName + " " + std::to_string(n);
    LogEventName(text);
}

void AnalyticsEvent::LogEventCount(const std::string& itemKey, const std::string& eventType) {
    if (itemKey.empty()) return;
    LogEventCount(itemKey + "_" + eventType);
}

void AnalyticsEvent::LogEventName(const std::string& eventCategory) { LogEventHit(eventCategory, "", 0); }

void AnalyticsEvent::LogEventName(const std::vector<std::string>& words) { LogEventHit(InfoBuilder(words), "", 0); }

std::string AnalyticsEvent::InfoBuilder(const std::vector<std::string>& words) {
    std::string out;
    for (size_t k = 0; k < words.size(); ++k) {
        // Empty words are skipped, so an optional part may be passed as "". A skipped last word
        // leaves a trailing blank, {"Map", ""} giving "Map ", which LogEventHit trims off.
        if (words[k].empty()) continue;
        out += words[k];
        if (k + 1 < words.size()) out += " ";
    }
    return out;
}

void AnalyticsEvent::LogEventHit(const std::string& eventName, const std::string& parameterName,
                                 int64_t parameterValue) {
    // Trimming comes first so that outer blanks do not turn into underscores. Inner spaces are
    // replaced one for one, so two in a row give two underscores.
    std::string name = ReplaceAll(Trim(eventName), " ", "_");
    if (name.empty()) {
        engine::Log::Error("Error Empty Event Name. " + engine::Time::realtimeAsText());
        return;
    }
    // Reading the first character relies on the empty check above. A name such as "3_Lives"
    // becomes "Event_3_Lives".
    if (eventStartLetters.find(name.front()) == std::string::npos) {
        engine::Log::Error("Event Name Start with letter, change from " + name + " to " + eventStartHeader + name +
                           " --> " + engine::Time::realtimeAsText());
        name = eventStartHeader + name;
    }
    float t = engine::Time::realtimeSinceStartup();
    if (t < kEarlyHoldSeconds) {
        FirebaseSington::Sington();
        // The extra second puts the send past the hold limit: at t = 4 the delay is 7, at t = 9 it
        // is 2, so both events come due at about second 11.
        float d = kEarlyHoldSeconds - t + 1;
        engine::Log::Error(" delay " + service_text::Float(d) + "s action bacause too early whill cause crash" +
                           service_text::Float(t));
        auto* held = engine::Engine::Get().GetSystem<AnalyticsHeldSends>();
        held->held.push_back({engine::Time::unscaledTimeAsDouble() + d, name, parameterName, parameterValue});
        return;
    }
    LogToFirebase(name, parameterName, parameterValue);
}

void AnalyticsEvent::LogToFirebase(const std::string& eventName, const std::string& parameterName,
                                   int64_t parameterValue) {
    // Held events reach this check only when they are sent. Without the wrapper the event is
    // reported as an error and lost; nothing tries it again.
    if (!FirebaseSington::Sington()) {
        engine::Log::Error("Null FirebaseSington");
        return;
    }
    if (parameterName.empty())
        sdk::Analytics::LogEvent(eventName);
    else
        sdk::Analytics::LogEvent(eventName, parameterName, parameterValue);
}

void AnalyticsEvent::CheckLogEvent(bool send, const std::function<void()>& analyticsEvent) {
    if (send && analyticsEvent) analyticsEvent();
}

void AnalyticsEvent::CheckLogEvent(const engine::Ref<AnalyticsEvent>& item,
                                   const std::function<void()>& analyticsEvent) {
    // The reference is tested before its switch is read, so an empty one means no event. An empty
    // callback is skipped too, as calling one would throw.
    if (item && analyticsEvent && item->sendAnalyticsEvnet) analyticsEvent();
}

// A key with no stored value reads as 0, so the first call returns 1. The new value is stored
// before the caller builds its event.
int AnalyticsEvent::AddAndGetCountValue(const std::string& countPrefsKey) {
    int n = engine::Prefs::GetInt(countPrefsKey, 0) + 1;
    engine::Prefs::SetInt(countPrefsKey, n);
    return n;
}

std::string AnalyticsEvent::GetFullAnalyticsKeyName(const std::string& menuAnalyticsName,
                                                    const std::string& itemAnalyticsKey) {
    return menuAnalyticsName + " " + itemAnalyticsKey;
}

void AnalyticsEvent::LogAnalyticsEvent(const std::string& eventCategory) {
    if (sendAnalyticsEvnet) LogEventName(eventCategory);
}

void AnalyticsEvent::LogSampleAnalytics() {
    for (auto& [label, value] : sdk::Analytics::PredefinedNames()) engine::Log::Error(label + ": " + value);
}

using W = std::vector<std::string>;
void AnalyticsEvent::LogItemShowEvent(const std::string& itemType) { LogEventName(W{itemType, _show}); }
void AnalyticsEvent::LogItemShowEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(W{itemType, keyword, _show});
}
// Blanks inside a vocabulary word become underscores as well: "Shop" with _showMenu is sent as
// "Shop_Show_Menu".
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& itemType) { LogEventName(W{itemType, _showMenu}); }
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(W{itemType, keyword, _showMenu});
}
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType) { LogEventName(W{itemType, _clicked}); }
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(W{itemType, keyword, _clicked});
}
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType, const std::string& keyword,
                                       const std::string& buttonType) {
    LogEventName(W{itemType, keyword, buttonType, _clicked});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType) { LogEventName(W{itemType, _success}); }
void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(W{itemType, keyword, _success});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                         const std::string& buttonType) {
    LogEventName(W{itemType, keyword, buttonType, _success});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& itemType) {
    LogEventName(W{_unlock, itemType, _showMenu});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(W{_unlock, itemType, keyword, _showMenu});
}
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType) {
    LogEventName(W{_unlock, itemType, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                             const std::string& unlockType) {
    LogEventName(W{_unlock, itemType, keyword, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType) {
    LogEventName(W{_unlock, itemType, unlockType, _success});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                               const std::string& unlockType) {
    LogEventName(W{_unlock, itemType, keyword, unlockType, _success});
}
// The keyword is joined to "GameMode" without a blank: "Race" and "Coins" are sent as
// "GameModeRace_Coins_Show_Menu".
void AnalyticsEvent::LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType) {
    LogEventName(W{_gameMode + keyword, unlockType, _showMenu});
}
void AnalyticsEvent::LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType) {
    LogEventName(W{_unlock, _gameMode, keyword, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType) {
    LogEventName(W{_unlock, _gameMode, keyword, unlockType, _success});
}
