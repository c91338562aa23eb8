/*
 * Gives fixed answers and keeps no state: the cash-ad switches and the interstitial check say yes,
 * the other switches and the readiness queries say no, and both URLs are empty.
 */
#pragma once
// What the promotion manager answers before its server flag has arrived.
#include <string>

#include "promotion/core/InterstitialAdPosition.h"

namespace promotion_manager {
inline bool enableQuelix() { return false; }
inline bool enableCashAd_Banner() { return true; }
inline bool enableCashAd_Interstitial() { return true; }
inline bool enableCashAd_RewardVideo() { return true; }
inline bool enableMoreGameInsterstitial() { return false; }
inline bool hasLoadQuelixGameList() { return false; }
// The position makes no difference here: each one is allowed.
inline bool CheckAllowInterstitialAd(InterstitialAdPosition) { return true; }
inline bool IsQuelixInterstitialReady() { return false; }
inline bool IsQuelixFullScreenInterstitialReady() { return false; }
inline bool MediaRuleMet() { return false; }
inline std::string account_url() { return ""; }
inline std::string game_url() { return ""; }
}  // namespace promotion_manager
