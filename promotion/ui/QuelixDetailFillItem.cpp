#include "promotion/ui/QuelixDetailFillItem.h"

#include "engine/core/Engine.h"
#include "promotion/core/QuelixSystemManagers.h"

ENGINE_REGISTER(QuelixDetailFillItem) {}

namespace {

// Every run: the manager reads a card's game and media ids through this hook.
class QuelixDetailFillItemRunState : public engine::System {
public:
    QuelixDetailFillItemRunState() {
        QuelixSystemManagers::readCard = [](engine::Component& item,
                                            std::shared_ptr<QuelixResponseGameInfoAndResource>& gameInfo,
                                            std::vector<std::string>& resource_ids) {
            auto* card = dynamic_cast<QuelixDetailFillItem*>(&item);
            if (!card) return false;
            gameInfo = card->gameInfo;
            resource_ids = card->resource_ids;  // a copy, taken now
            return true;
        };
    }
};
ENGINE_SYSTEM(QuelixDetailFillItemRunState, 103);

}  // namespace
