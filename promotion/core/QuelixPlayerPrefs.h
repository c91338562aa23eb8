#pragma once
// The promotion library's records in the engine's Prefs: the install-event flag (as "True" or
// "False"), three attribution lists and the offer wall's lists, as JSON arrays under keys that
// begin with "QuelixSystem.". Each list is read from the store once per run and then kept; every
// change is saved whole at once.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "promotion/core/InnerInstallOtherRecordData.h"
#include "promotion/core/JsonCustom.h"

class QuelixPlayerPrefs {
public:
    static constexpr const char* HasSendInstallEventKey = "QuelixSystem.HasSendInstallEvent";
    static constexpr const char* InnerInstallOtherRecordDatasKey = "QuelixSystem.InnerInstallOtherRecordDatas";
    static constexpr const char* InnerFirstClickRecordDatasKey = "QuelixSystem.InnerFirstClickRecordDatas";
    static constexpr const char* BroadcastFirstClickRecordDatasKey = "QuelixSystem.BroadcastFirstClickRecordDatas";
    static constexpr const char* OfferWallClickHistoryKey = "QuelixSystem.OfferWallClickHistory";
    static constexpr const char* OfferWallRewardHistoryKey = "QuelixSystem.OfferWallRewardHistory";

    using RecordList = std::shared_ptr<InnerInstallOtherRecordData::List>;

    static bool hasSendInstalledEvent();
    static void SetHasSendInstalledEvent(bool value);

    // Reads the key's list into `list` unless it already holds elements or the key was read in
    // this run; an absent or unreadable value gives a new empty list.
    template <class R>
    static void GetListValue(const std::string& key, std::shared_ptr<std::vector<std::shared_ptr<R>>>& list);
    template <class R>
    static void SetListValue(const std::string& key, const std::vector<std::shared_ptr<R>>& list) {
        engine::Prefs::SetString(key, JsonCustom::ToJson(list));
    }

    // First-install attribution.
    static RecordList GetInnerInstallOtherRecordData();
    static std::shared_ptr<InnerInstallOtherRecordData> CheckHasRecordInnerInstallOtherClickEvent(
        const std::string& gameId);
    static void AddInnerInstallOtherClickEvent(const QuelixResponseGameInfo* game,
                                               const std::optional<std::string>& accountId,
                                               const std::optional<std::string>& gameId,
                                               const std::string& broadcastId);
    static void SaveInnerInstallOtheRecordData();

    // First clicks on games.
    static RecordList GetInnerFirstClickRecordData();
    static std::shared_ptr<InnerInstallOtherRecordData> CheckHasRecordInnerFirstClickEvent(const std::string& gameId);
    static std::shared_ptr<InnerInstallOtherRecordData> AddInnerFirstClickEvent(
        const QuelixResponseGameInfo* game, const std::optional<std::string>& accountId,
        const std::optional<std::string>& gameId, const std::string& broadcastId);
    static void SaveInnerFirstClickRecordData();

    // First clicks on broadcasts.
    static RecordList GetBroadcastFirstClickRecordData();
    static std::shared_ptr<InnerInstallOtherRecordData> CheckHasRecordBroadcastFirstClickEvent(
        const std::string& broadcastId);
    static std::shared_ptr<InnerInstallOtherRecordData> AddBroadcastFirstClickEvent(
        const std::optional<std::string>& gameId, const std::string& broadcastId);
    static void SaveBroadcastFirstClickRecordData();

    // A new run reads every list from the store again.
    static void ResetForRun();

private:
    static std::vector<std::string> initedListPrefsKeys;
    static RecordList innerInstallOtherRecordDatas;
    static RecordList innerFirstClickRecordList;
    static RecordList broadcastFirstClickRecordDatas;
};

template <class R>
void QuelixPlayerPrefs::GetListValue(const std::string& key, std::shared_ptr<std::vector<std::shared_ptr<R>>>& list) {
    bool read = std::find(initedListPrefsKeys.begin(), initedListPrefsKeys.end(), key) != initedListPrefsKeys.end();
    if (list && (!list->empty() || read)) return;
    if (!read) initedListPrefsKeys.push_back(key);
    std::shared_ptr<std::vector<std::shared_ptr<R>>> stored;
    if (engine::Prefs::HasKey(key)) {
        bool ok = false;
        stored = JsonCustom::ToObject<std::vector<std::shared_ptr<R>>>(engine::Prefs::GetString(key), ok);
    }
    list = stored ? stored : std::make_shared<std::vector<std::shared_ptr<R>>>();
}
