#pragma once
// Analytics events: names built from words or from a counted text, cleaned into one naming rule
// (trimmed, no spaces, first character an ASCII letter), held back during the first 10 s of real
// time after start-up, then handed to the analytics SDK through the wrapper. A counted event keeps
// one integer per event text in the persistent store; the running count becomes part of the name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

class AnalyticsHeldSends;

class AnalyticsEvent : public engine::Component {
    ENGINE_COMPONENT(AnalyticsEvent, engine::Component)

public:
    std::string analyticsKeyWord;    // the key word a subclass puts into its event texts
    bool sendAnalyticsEvnet = true;  // a subclass logs its events only while set

    static inline const std::string eventStartHeader = "Event_";
    static inline const std::string eventStartLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr float kEarlyHoldSeconds = 10;  // events before this real time are held

    // Words of the event vocabulary.
    static inline const std::string _unlock = "Unlock", _upgrade = "Upgrade", _vehicle = "Vehicle", _map = "Map",
                                    _paint = "Paint", _wheel = "Wheel", _gameMode = "GameMode",
                                    _unlockVehicle = "UnlockVehicle", _unlockScene = "UnlockMap",
                                    _unlockPaint = "UnlockPaint", _unlockWheel = "UnlockWheel",
                                    _unlockGameMode = "UnlockGameMode", _upgradeVehicle = "UpgradeVehicle",
                                    _freeCoin = "Free Coins", _addOil = "Add Oil", _flyGift = "Fly Gift",
                                    _clicked = "Clicked", _success = "Success", _coins = "Coins", _watchAd = "Watch Ad",
                                    _gold = "Gold", _by = "By", _byCoins = "ByCoins", _byWatchAd = "ByWatch Ad",
                                    _byGold = "ByGold", _show = "Show", _showMenu = "Show Menu",
                                    _showButton = "Show Button", _inGamePlay = "InGamePlay",
                                    _houseAdBaner = "HouseAdBanner", _houseAdNewsPanel = "HouseAdNewsPanel",
                                    _houseAdInterstitial = "HouseAdInterstitial";

    // Counts eventName under its own key and logs it with the count in place of "{0}" (or after
    // a blank). An empty text does nothing.
    static void LogEventCount(const std::string& eventName);
    // Nothing for an empty itemKey; else the text itemKey + "_" + eventType.
    static void LogEventCount(const std::string& itemKey, const std::string& eventType);
    static void LogEventName(const std::string& eventCategory);
    static void LogEventName(const std::vector<std::string>& words);
    static void LogEventHit(const std::string& eventName, const std::string& parameterName, int64_t parameterValue);
    static std::string InfoBuilder(const std::vector<std::string>& words);
    static void CheckLogEvent(bool sendAnalyticsEvnet, const std::function<void()>& analyticsEvent);
    static void CheckLogEvent(const engine::Ref<AnalyticsEvent>& item, const std::function<void()>& analyticsEvent);
    static int AddAndGetCountValue(const std::string& countPrefsKey);
    static std::string GetFullAnalyticsKeyName(const std::string& menuAnalyticsName,
                                               const std::string& itemAnalyticsKey);

    // Word builders: each logs a fixed list of words through LogEventName(words).
    static void LogItemShowEvent(const std::string& itemType);
    static void LogItemShowEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemShowMenuEvent(const std::string& itemType);
    static void LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemClickEvent(const std::string& itemType);
    static void LogItemClickEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemClickEvent(const std::string& itemType, const std::string& keyword,
                                  const std::string& buttonType);
    static void LogItemSuccessEvent(const std::string& itemType);
    static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                    const std::string& buttonType);
    static void LogUnlockItemShowMenuEvent(const std::string& itemType);
    static void LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                        const std::string& unlockType);
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType);
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                          const std::string& unlockType);
    static void LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType);
    static void LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType);
    static void LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType);

    void LogAnalyticsEvent(const std::string& eventCategory);
    // Developer aid: each predefined name of the analytics SDK with its value, as an error line.
    void LogSampleAnalytics();

private:
    friend class AnalyticsHeldSends;
    static void LogToFirebase(const std::string& eventName, const std::string& parameterName, int64_t parameterValue);
};
