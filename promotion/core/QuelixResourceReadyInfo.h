#pragma once
// A group of games that have every resource of one set of types downloaded (filled by the
// manager's readiness checks).
#include <vector>

#include "promotion/core/QuelixResponseRecords.h"
#include "promotion/core/QuelixTypes.h"

class QuelixResourceReadyInfo {
public:
    std::vector<QuelixResourceType> resourceTypes;
    QuelixResponseGameInfoAndResource::List resourceReadyGames;
};
