#pragma once
// The promotion card: shows one game with its media. So far it holds what the promotion manager
// reads of it for impressions and clicks: the game shown and the ids of the media it shows. The
// manager (below this folder) reads them through the hook this file installs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "promotion/core/QuelixResponseRecords.h"

class QuelixDetailFillItem : public engine::Component {
    ENGINE_COMPONENT(QuelixDetailFillItem, engine::Component)

public:
    std::shared_ptr<QuelixResponseGameInfoAndResource> gameInfo;  // the game shown, or none
    std::vector<std::string> resource_ids;                        // ids of the media shown
};
