/*
 * Binds the members of each statistic event body to the JSON keys they are written under. A
 * DescribeJson call chains one Field per value, pairing a key with a member pointer, so a member
 * can be renamed freely while the key text must stay what the server expects.
 */
#include "promotion/core/QuelixEventBodies.h"

void QuelixEventBodyQuelixIDs::DescribeJson(JsonFields<QuelixEventBodyQuelixIDs>& f) {
    f.Field("game_id", &QuelixEventBodyQuelixIDs::game_id)
        .Field("resource_ids", &QuelixEventBodyQuelixIDs::resource_ids);
}
// Elements of info are records of their own, described by QuelixEventBodyQuelixIDs above, so a
// change to its keys also changes this batch.
void QuelixEventBodyDeviceAndQuelixIds::DescribeJson(JsonFields<QuelixEventBodyDeviceAndQuelixIds>& f) {
    f.Field("device_id", &QuelixEventBodyDeviceAndQuelixIds::device_id)
        .Field("info", &QuelixEventBodyDeviceAndQuelixIds::info);
}
// Base adds the inherited bundle and platform; without it only device_id would be described.
void QuelixEventBodyClientDevice::DescribeJson(JsonFields<QuelixEventBodyClientDevice>& f) {
    f.Base<QuelixRequestBodyGameKey>().Field("device_id", &QuelixEventBodyClientDevice::device_id);
}
void QuelixEventBodyGameInstallStart::DescribeJson(JsonFields<QuelixEventBodyGameInstallStart>& f) {
    using E = QuelixEventBodyGameInstallStart;
    f.Field("game_id", &E::game_id).Field("country", &E::country).Field("lang", &E::lang);
}
// quelix_game_id is the referring game, not game_id. Both are optional strings, so swapping them
// would still compile.
void QuelixEventBodyGameInnerInstallClick::DescribeJson(JsonFields<QuelixEventBodyGameInnerInstallClick>& f) {
    using E = QuelixEventBodyGameInnerInstallClick;
    f.Field("game_id", &E::game_id)
        .Field("quelix_account_id", &E::quelix_account_id)
        .Field("quelix_game_id", &E::quelix_game_id)
        .Field("quelix_broadcast_id", &E::quelix_broadcast_id);
}
void QuelixEventBodyBroadcastDisplayIds::DescribeJson(JsonFields<QuelixEventBodyBroadcastDisplayIds>& f) {
    f.Field("game_id", &QuelixEventBodyBroadcastDisplayIds::game_id)
        .Field("quelix_broadcast_id", &QuelixEventBodyBroadcastDisplayIds::quelix_broadcast_id);
}
void QuelixEventBodyGameFavorite::DescribeJson(JsonFields<QuelixEventBodyGameFavorite>& f) {
    f.Field("game_id", &QuelixEventBodyGameFavorite::game_id).Field("tags", &QuelixEventBodyGameFavorite::tags);
}
