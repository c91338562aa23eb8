#pragma once
// A game record of the promotion server's answers, read from JSON and with its missing lists
// filled as an answer's are.
#include <memory>
#include <string>

#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixSystemManagers.h"

namespace promotion_test {

inline std::shared_ptr<QuelixResponseGameInfoAndResource> ParseGame(const std::string& json) {
    bool ok = false;
    auto game = JsonCustom::ToObject<QuelixResponseGameInfoAndResource>(json, ok);
    if (game) game->CheckAndFixNullError();
    return game;
}

}  // namespace promotion_test
