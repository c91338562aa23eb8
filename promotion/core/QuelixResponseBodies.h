#pragma once
// The promotion server's answers. Every answer carries "code" ("0000" is success) and "msg";
// the connector calls ExplainValues on every successful answer before handing it over.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "promotion/core/InterstitialAdPosition.h"
#include "promotion/core/QuelixResponseBroadcastInfo.h"
#include "promotion/core/QuelixResponseRecords.h"

class QuelixResponseBodyBaseMessage {
    QUELIX_JSON_RECORD(QuelixResponseBodyBaseMessage)
public:
    std::string code;
    std::string msg;

    virtual ~QuelixResponseBodyBaseMessage() = default;
    bool ExplainedValueFlag() const { return explained_; }
    std::string ResponeState() const { return "{" + code + "," + msg + "}"; }
    virtual std::string ToString() const { return ResponeState(); }

    virtual void CheckAndFixNullError() {}
    // Marks the answer explained, then repairs it.
    virtual void ExplainValues() {
        explained_ = true;
        CheckAndFixNullError();
    }

private:
    bool explained_ = false;
};

// The flag: whether to promote other games, the cash-ad switches and the game's own ids.
class QuelixResponseBodyQuelixFlag : public QuelixResponseBodyBaseMessage {
    QUELIX_JSON_RECORD(QuelixResponseBodyQuelixFlag)
public:
    bool enable_promote_other = false;
    // Lenient booleans read by the manager, where "" counts as on.
    std::string enable_cash_ad_banner;
    std::string enable_cash_ad_interstitial;
    std::string enable_cash_ad_rewardedvideo;
    std::string enable_offerwall;
    std::string enable_moregame_interstitial;
    // Null until the server gives them, and null again when it gives null: the game id goes back
    // to the server in bodies that are signed as the server reads them.
    std::optional<std::string> enable_interstitial_pos;  // "2,4": the allowed InterstitialAdPosition numbers
    std::optional<std::string> account_id;
    std::optional<std::string> game_id;
    std::optional<std::string> account_url;
    std::optional<std::string> game_url;

    void CheckAndFixNullError() override;
    // Allowed when not yet explained, when no positions are given, or when listed.
    bool CheckAllowInterstitialAd(InterstitialAdPosition position) const;
    const std::vector<int>& enable_interstitial_posList() const { return posList_; }

private:
    std::vector<int> posList_;
};

class QuelixResponseBodyOnQuelixGames : public QuelixResponseBodyBaseMessage {
    QUELIX_JSON_RECORD(QuelixResponseBodyOnQuelixGames)
public:
    QuelixResponseGameInfoAndResource::List special_games;
    QuelixResponseGameInfoAndResource::List inner_games;
    QuelixResponseGameInfoAndResource::List ext_games;

    void CheckAndFixNullError() override;
    // Fills the list with the special games when there are any, else inner then external games.
    int SetQuelixGameList(QuelixResponseGameInfoAndResource::List& list) const;
    bool CheckIfInSpecialGameList(const std::string& gameId) const;
};

class QuelixResponseBodyUnQuelixGames : public QuelixResponseBodyBaseMessage {
    QUELIX_JSON_RECORD(QuelixResponseBodyUnQuelixGames)
public:
    QuelixResponseGameInfoAndResource::List games;
    void CheckAndFixNullError() override;
};

class QuelixResponseBodyQuelixResources : public QuelixResponseBodyBaseMessage {
    QUELIX_JSON_RECORD(QuelixResponseBodyQuelixResources)
public:
    std::vector<std::shared_ptr<QuelixResponseGameIDResource>> results;
    void CheckAndFixNullError() override;
};

class QuelixResponseBodyGameBroadcasts : public QuelixResponseBodyBaseMessage {
    QUELIX_JSON_RECORD(QuelixResponseBodyGameBroadcasts)
public:
    QuelixResponseBroadcastInfo::List result;
    // A missing broadcast in the list fails the repair (the connector then logs and drops it).
    void CheckAndFixNullError() override;
};
