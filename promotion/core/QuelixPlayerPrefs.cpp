/*
 * Keeps the attribution records in memory and writes them through to Prefs. Each of the three
 * lists follows one pattern: a getter loads it on first use, a check searches it, an add appends a
 * record and saves, and a save writes the whole list under its key. The getters return the shared
 * list itself, so a caller that edits a record must call the matching save for the change to
 * outlast the run.
 */
#include "promotion/core/QuelixPlayerPrefs.h"

#include <cctype>

#include "engine/core/Text.h"

// Remembers the keys already read, so that a list found empty is not parsed again at each access.
std::vector<std::string> QuelixPlayerPrefs::initedListPrefsKeys;
QuelixPlayerPrefs::RecordList QuelixPlayerPrefs::innerInstallOtherRecordDatas;
QuelixPlayerPrefs::RecordList QuelixPlayerPrefs::innerFirstClickRecordList;
QuelixPlayerPrefs::RecordList QuelixPlayerPrefs::broadcastFirstClickRecordDatas;

// Surrounding blanks and letter case are ignored, so " True\n" counts as true. Other text,
// including "1" and an empty value, means not sent.
bool QuelixPlayerPrefs::hasSendInstalledEvent() {
    std::string text = engine::Prefs::GetString(HasSendInstallEventKey, "False");
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    text = b == std::string::npos ? "" : text.substr(b, e - b + 1);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

void QuelixPlayerPrefs::SetHasSendInstalledEvent(bool value) {
    engine::Prefs::SetString(HasSendInstallEventKey, engine::text::Bool(value));
}

// Drops only the copies in memory; the stored values stay. The lists must be reset along with the
// keys, because GetListValue returns early for a list that still holds elements, whatever the keys
// say.
void QuelixPlayerPrefs::ResetForRun() {
    initedListPrefsKeys.clear();
    innerInstallOtherRecordDatas.reset();
    innerFirstClickRecordList.reset();
    broadcastFirstClickRecordDatas.reset();
}

// ---- first-install attribution -------------------------------------------------------------------

QuelixPlayerPrefs::RecordList QuelixPlayerPrefs::GetInnerInstallOtherRecordData() {
    // The list is never null after this call, which lets the check and save methods dereference it
    // directly.
    GetListValue(InnerInstallOtherRecordDatasKey, innerInstallOtherRecordDatas);
    return innerInstallOtherRecordDatas;
}

std::shared_ptr<InnerInstallOtherRecordData> QuelixPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(
    const std::string& gameId) {
    return InnerInstallOtherRecordData::CheckGetFromList_ByGameId(*GetInnerInstallOtherRecordData(), gameId);
}

// Appends without looking for an earlier record of the same game;
// CheckHasRecordInnerInstallOtherClickEvent is the separate lookup for that.
void QuelixPlayerPrefs::AddInnerInstallOtherClickEvent(const QuelixResponseGameInfo* game,
                                                       const std::optional<std::string>& accountId,
                                                       const std::optional<std::string>& gameId,
                                                       const std::string& broadcastId) {
    auto list = GetInnerInstallOtherRecordData();
    auto record = std::make_shared<InnerInstallOtherRecordData>();
    record->ResetValues(game, accountId, gameId, broadcastId);
    list->push_back(record);
    // The save fetches the list through the getter again and gets the same object, now non-empty,
    // so the new record is included.
    SaveInnerInstallOtheRecordData();
}

void QuelixPlayerPrefs::SaveInnerInstallOtheRecordData() {
    SetListValue(InnerInstallOtherRecordDatasKey, *GetInnerInstallOtherRecordData());
}

// ---- first clicks on games -------------------------------------------------------------------------

QuelixPlayerPrefs::RecordList QuelixPlayerPrefs::GetInnerFirstClickRecordData() {
    GetListValue(InnerFirstClickRecordDatasKey, innerFirstClickRecordList);
    return innerFirstClickRecordList;
}

std::shared_ptr<InnerInstallOtherRecordData> QuelixPlayerPrefs::CheckHasRecordInnerFirstClickEvent(
    const std::string& gameId) {
    return InnerInstallOtherRecordData::CheckGetFromList_ByGameId(*GetInnerFirstClickRecordData(), gameId);
}

// The returned record is the one held in the list, not a copy. Later changes to it need
// SaveInnerFirstClickRecordData.
std::shared_ptr<InnerInstallOtherRecordData> QuelixPlayerPrefs::AddInnerFirstClickEvent(
    const QuelixResponseGameInfo* game, const std::optional<std::string>& accountId,
    const std::optional<std::string>& gameId, const std::string& broadcastId) {
    auto list = GetInnerFirstClickRecordData();
    auto record = std::make_shared<InnerInstallOtherRecordData>();
    record->ResetValues(game, accountId, gameId, broadcastId);
    list->push_back(record);
    SaveInnerFirstClickRecordData();
    return record;
}

void QuelixPlayerPrefs::SaveInnerFirstClickRecordData() {
    SetListValue(InnerFirstClickRecordDatasKey, *GetInnerFirstClickRecordData());
}

// ---- first clicks on broadcasts ------------------------------------------------------------------------

QuelixPlayerPrefs::RecordList QuelixPlayerPrefs::GetBroadcastFirstClickRecordData() {
    GetListValue(BroadcastFirstClickRecordDatasKey, broadcastFirstClickRecordDatas);
    return broadcastFirstClickRecordDatas;
}

// Broadcast clicks are matched by broadcast id, whereas the other two lists are searched by game
// id.
std::shared_ptr<InnerInstallOtherRecordData> QuelixPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(
    const std::string& broadcastId) {
    return InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(*GetBroadcastFirstClickRecordData(),
                                                                       broadcastId);
}

std::shared_ptr<InnerInstallOtherRecordData> QuelixPlayerPrefs::AddBroadcastFirstClickEvent(
    const std::optional<std::string>& gameId, const std::string& broadcastId) {
    auto list = GetBroadcastFirstClickRecordData();
    auto record = std::make_shared<InnerInstallOtherRecordData>();
    // A broadcast click has no game record, so null is passed for it, and the account id is an
    // empty string rather than null.
    record->ResetValues(nullptr, "", gameId, broadcastId);
    list->push_back(record);
    SaveBroadcastFirstClickRecordData();
    return record;
}

void QuelixPlayerPrefs::SaveBroadcastFirstClickRecordData() {
    SetListValue(BroadcastFirstClickRecordDatasKey, *GetBroadcastFirstClickRecordData());
}
