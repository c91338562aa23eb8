/*
 * Fills, serialises and looks up records of a click on a game or a broadcast. ResetValues gives a
 * record one of two shapes depending on whether broadcastId is empty, and GetSendGameId tests the
 * stored id the same way. The lookups return the shared record itself, so a change to it shows in
 * the list.
 */
#include "promotion/core/InnerInstallOtherRecordData.h"

void InnerInstallOtherRecordData::DescribeJson(JsonFields<InnerInstallOtherRecordData>& f) {
    using R = InnerInstallOtherRecordData;
    f.Field("gameName", &R::gameName)
        .Field("gameId", &R::gameId)
        .Field("gameUrl", &R::gameUrl)
        .Field("quelix_account_id", &R::quelix_account_id)
        .Field("quelix_game_id", &R::quelix_game_id)
        .Field("quelix_broadcast_id", &R::quelix_broadcast_id)
        .Field("showBroadcast_game_id", &R::showBroadcast_game_id)
        .Field("hasSendInnerInstallOther", &R::hasSendInnerInstallOther)
        .Field("hasSendInnerFirstClick", &R::hasSendInnerFirstClick);
}

void InnerInstallOtherRecordData::ResetValues(const QuelixResponseGameInfo* game,
                                              const std::optional<std::string>& accountId,
                                              const std::optional<std::string>& referringGameId,
                                              const std::string& broadcastId) {
    // Without a game the fields are cleared, so a reused record keeps nothing of its former click.
    if (QuelixResponseGameInfo::IsNullOrEmpty(game)) {
        gameId.clear();
        gameName.clear();
        gameUrl.clear();
    } else {
        gameId = game->game_id;
        gameName = game->name;
        gameUrl = game->url;
    }
    hasSendInnerInstallOther = false;
    hasSendInnerFirstClick = false;
    // With broadcast "b7" and referring game "g1", showBroadcast_game_id becomes "g1" and both
    // referrer ids become ""; with no broadcast, "g1" goes to quelix_game_id instead.
    if (broadcastId.empty()) {
        showBroadcast_game_id = "";
        quelix_account_id = accountId;
        quelix_game_id = referringGameId;
    } else {
        showBroadcast_game_id = referringGameId;
        quelix_account_id = "";
        quelix_game_id = "";
    }
    quelix_broadcast_id = broadcastId;
}

// Null is possible only for a broadcast record, when its referring id was null.
std::optional<std::string> InnerInstallOtherRecordData::GetSendGameId() const {
    if (quelix_broadcast_id.empty()) return gameId;
    return showBroadcast_game_id;
}

std::shared_ptr<InnerInstallOtherRecordData> InnerInstallOtherRecordData::CheckGetFromList_ByGameId(
    const List& list, const std::string& id) {
    for (const auto& r : list)
        if (r && r->gameId == id) return r;
    return nullptr;
}

// The first match wins and null entries are skipped. An empty id matches the first record that has
// no broadcast.
std::shared_ptr<InnerInstallOtherRecordData> InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(
    const List& list, const std::string& id) {
    for (const auto& r : list)
        if (r && r->quelix_broadcast_id == id) return r;
    return nullptr;
}
