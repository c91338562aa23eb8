#include "game/play/traffic/RoadData.h"

ENGINE_REGISTER(RoadData) {
    t.Field("road", &RoadData::road);
    t.Field("roadType", &RoadData::roadType);
}
