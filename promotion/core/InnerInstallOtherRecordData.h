#pragma once
// An attribution record kept on the device: a click on another game (or on a broadcast) whose
// install and first-click events are reported to the server once each.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "promotion/core/QuelixResponseRecords.h"

class InnerInstallOtherRecordData {
    QUELIX_JSON_RECORD(InnerInstallOtherRecordData)
public:
    using List = std::vector<std::shared_ptr<InnerInstallOtherRecordData>>;

    std::string gameName;  // "" for a broadcast record
    std::string gameId;    // "" for a broadcast record
    std::string gameUrl;   // store URL, to test whether the game is installed
    // The referrer ids are kept as given: the flag's account and game ids are null until the
    // server names them, and a null goes back to the server as null, not as "".
    std::optional<std::string> quelix_account_id;      // referring publisher account ("" for a broadcast record)
    std::optional<std::string> quelix_game_id;         // referring game ("" for a broadcast record)
    std::string quelix_broadcast_id;                   // the clicked broadcast, or ""
    std::optional<std::string> showBroadcast_game_id;  // for a broadcast record, the game id given; else ""
    bool hasSendInnerInstallOther = false;
    bool hasSendInnerFirstClick = false;

    void ResetValues(const QuelixResponseGameInfo* game, const std::optional<std::string>& accountId,
                     const std::optional<std::string>& referringGameId, const std::string& broadcastId);
    // The game id to report: gameId, or showBroadcast_game_id for a broadcast record.
    std::optional<std::string> GetSendGameId() const;

    static std::shared_ptr<InnerInstallOtherRecordData> CheckGetFromList_ByGameId(const List& list,
                                                                                  const std::string& id);
    static std::shared_ptr<InnerInstallOtherRecordData> CheckGetFromList_ByBroadcastId(const List& list,
                                                                                       const std::string& id);
};
