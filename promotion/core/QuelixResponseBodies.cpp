/*
 * Binds the server's answers to their JSON field names and mends them after reading. ExplainValues
 * sets the explained flag and then runs the CheckAndFixNullError of the answer, which parses the
 * ad positions, mends game and resource lists or checks broadcasts. CheckAllowInterstitialAd
 * depends on that step, since posList_ is filled nowhere else. A missing entry is logged in game
 * and resource lists, while in a broadcast list it is thrown to the caller.
 */
#include "promotion/core/QuelixResponseBodies.h"

#include <algorithm>

#include "engine/core/Text.h"

void QuelixResponseBodyBaseMessage::DescribeJson(JsonFields<QuelixResponseBodyBaseMessage>& f) {
    f.Field("code", &QuelixResponseBodyBaseMessage::code).Field("msg", &QuelixResponseBodyBaseMessage::msg);
}

void QuelixResponseBodyQuelixFlag::DescribeJson(JsonFields<QuelixResponseBodyQuelixFlag>& f) {
    using F = QuelixResponseBodyQuelixFlag;
    // Base adds the code and msg fields of the common record. The quoted names are the keys in the
    // server's JSON, so renaming a member must leave them unchanged.
    f.Base<QuelixResponseBodyBaseMessage>()
        .Field("enable_promote_other", &F::enable_promote_other)
        .Field("enable_cash_ad_banner", &F::enable_cash_ad_banner)
        .Field("enable_cash_ad_interstitial", &F::enable_cash_ad_interstitial)
        .Field("enable_cash_ad_rewardedvideo", &F::enable_cash_ad_rewardedvideo)
        .Field("enable_offerwall", &F::enable_offerwall)
        .Field("enable_moregame_interstitial", &F::enable_moregame_interstitial)
        .Field("enable_interstitial_pos", &F::enable_interstitial_pos)
        .Field("account_id", &F::account_id)
        .Field("game_id", &F::game_id)
        .Field("account_url", &F::account_url)
        .Field("game_url", &F::game_url);
}

void QuelixResponseBodyOnQuelixGames::DescribeJson(JsonFields<QuelixResponseBodyOnQuelixGames>& f) {
    using G = QuelixResponseBodyOnQuelixGames;
    f.Base<QuelixResponseBodyBaseMessage>()
        .Field("special_games", &G::special_games)
        .Field("inner_games", &G::inner_games)
        .Field("ext_games", &G::ext_games);
}

void QuelixResponseBodyUnQuelixGames::DescribeJson(JsonFields<QuelixResponseBodyUnQuelixGames>& f) {
    f.Base<QuelixResponseBodyBaseMessage>().Field("games", &QuelixResponseBodyUnQuelixGames::games);
}

void QuelixResponseBodyQuelixResources::DescribeJson(JsonFields<QuelixResponseBodyQuelixResources>& f) {
    f.Base<QuelixResponseBodyBaseMessage>().Field("results", &QuelixResponseBodyQuelixResources::results);
}

void QuelixResponseBodyGameBroadcasts::DescribeJson(JsonFields<QuelixResponseBodyGameBroadcasts>& f) {
    f.Base<QuelixResponseBodyBaseMessage>().Field("result", &QuelixResponseBodyGameBroadcasts::result);
}

// ---- flag ------------------------------------------------------------------------------------

void QuelixResponseBodyQuelixFlag::CheckAndFixNullError() {
    posList_.clear();
    // A null position text is parsed as an empty one. The list is replaced, not extended, so
    // repeating the repair adds no duplicates.
    posList_ = JsonCustom::StringForceToListInt(enable_interstitial_pos.value_or(""));
}

bool QuelixResponseBodyQuelixFlag::CheckAllowInterstitialAd(InterstitialAdPosition position) const {
    int number = static_cast<int>(position);
    // With "2,4" the list holds 2 and 4, so position number 2 is allowed and 3 is refused. A text
    // that is not empty but yields no numbers leaves posList_ empty and therefore allows every
    // position.
    bool result = !ExplainedValueFlag() || enable_interstitial_pos.value_or("").empty() || posList_.empty() ||
                  std::find(posList_.begin(), posList_.end(), number) != posList_.end();
    QuelixDebug::LogToDoTestInfo("CheckAllowInterstitialAd. result:(" + engine::text::Bool(result) +
                                 ") AdPosition:(" + engine::EnumName(position) + ":" + std::to_string(number) +
                                 ") explained:(" + engine::text::Bool(ExplainedValueFlag()) +
                                 ") enable_interstitial_pos:(" + enable_interstitial_pos.value_or("") + ") posCount:(" +
                                 std::to_string(posList_.size()) + ")");
    return result;
}

// ---- game lists --------------------------------------------------------------------------------

void QuelixResponseBodyOnQuelixGames::CheckAndFixNullError() {
    // Each list is mended by its own call, which logs its failures, so a missing game in one list
    // does not keep the other two from being mended.
    QuelixResponseGameInfoAndResource::CheckAndFixNullError(special_games);
    QuelixResponseGameInfoAndResource::CheckAndFixNullError(inner_games);
    QuelixResponseGameInfoAndResource::CheckAndFixNullError(ext_games);
}

// Copies the pointers, so the games stay shared with this answer. With 1 special, 2 inner and 3
// external games the result is 1; without the special one it is 5. Missing games are copied and
// counted too. The list passed in must not be one of this answer's own, because it is cleared
// before the copying starts.
int QuelixResponseBodyOnQuelixGames::SetQuelixGameList(QuelixResponseGameInfoAndResource::List& list) const {
    list.clear();
    if (!special_games.empty()) {
        list.insert(list.end(), special_games.begin(), special_games.end());
    } else {
        list.insert(list.end(), inner_games.begin(), inner_games.end());
        list.insert(list.end(), ext_games.begin(), ext_games.end());
    }
    return static_cast<int>(list.size());
}

bool QuelixResponseBodyOnQuelixGames::CheckIfInSpecialGameList(const std::string& gameId) const {
    for (const auto& g : special_games)
        if (g && g->game_id == gameId) return true;
    return false;
}

void QuelixResponseBodyUnQuelixGames::CheckAndFixNullError() {
    QuelixResponseGameInfoAndResource::CheckAndFixNullError(games);
}

// ---- resources and broadcasts -----------------------------------------------------------------------

void QuelixResponseBodyQuelixResources::CheckAndFixNullError() {
    // Two levels of catching: the inner one logs a record whose repair throws and goes on with the
    // next, while a missing record reaches the outer one and ends the loop, leaving the records
    // after it unvisited.
    try {
        for (auto& r : results) {
            if (!r) throw engine::NullReferenceError("a resource list of the answer is missing");
            try {
                r->CheckAndFixNullError();
            } catch (const std::exception& e) {
                QuelixDebug::LogError("\n(" + r->ToString() + ")\n -> CheckAndFixNullError  Exception :\n(" + e.what() +
                                      ")");
            }
        }
    } catch (const std::exception& e) {
        QuelixDebug::LogError(
            std::string("\n(QuelixResponseGameIDResource)\n -> List CheckAndFixNullError  Exception :\n(") + e.what() +
            ")");
    }
}

// Nothing is caught here, so the exception leaves ExplainValues after the explained flag is
// already set. Broadcasts ahead of the missing one have been mended by then.
void QuelixResponseBodyGameBroadcasts::CheckAndFixNullError() {
    for (auto& b : result) {
        if (!b) throw engine::NullReferenceError("a broadcast of the answer is missing");
        // A broadcast need not promote a game, so a null game is normal and is skipped.
        if (b->game) b->game->CheckAndFixNullError();
    }
}
