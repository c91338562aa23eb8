#pragma once
// The bodies of the statistic events sent to the promotion server (written only).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "promotion/core/QuelixRequestBodies.h"

// One seen or clicked card: its game and the resource ids it showed, copied when made, so that
// a card showing another game later does not change a queued entry.
class QuelixEventBodyQuelixIDs {
    QUELIX_JSON_RECORD(QuelixEventBodyQuelixIDs)
public:
    std::string game_id;
    std::vector<std::string> resource_ids;

    QuelixEventBodyQuelixIDs() = default;
    // What the card hands over: its game record's id and the ids of the media it shows.
    QuelixEventBodyQuelixIDs(std::string gameId, std::vector<std::string> resourceIds)
        : game_id(std::move(gameId)), resource_ids(std::move(resourceIds)) {}
};

class QuelixEventBodyDeviceAndQuelixIds {
    QUELIX_JSON_RECORD(QuelixEventBodyDeviceAndQuelixIds)
public:
    std::string device_id;
    std::vector<std::shared_ptr<QuelixEventBodyQuelixIDs>> info;  // the batch, in order

    QuelixEventBodyDeviceAndQuelixIds() = default;
    QuelixEventBodyDeviceAndQuelixIds(std::string deviceId, std::vector<std::shared_ptr<QuelixEventBodyQuelixIDs>> ids)
        : device_id(std::move(deviceId)), info(std::move(ids)) {}
};

class QuelixEventBodyClientDevice : public QuelixRequestBodyGameKey {
    QUELIX_JSON_RECORD(QuelixEventBodyClientDevice)
public:
    std::string device_id;

    QuelixEventBodyClientDevice() = default;
    QuelixEventBodyClientDevice(std::string bundle, int platform, std::string deviceId)
        : QuelixRequestBodyGameKey(std::move(bundle), platform), device_id(std::move(deviceId)) {}
};

class QuelixEventBodyGameInstallStart {
    QUELIX_JSON_RECORD(QuelixEventBodyGameInstallStart)
public:
    std::optional<std::string> game_id;  // the running game's id (the flag's; null until known)
    std::string country, lang;

    QuelixEventBodyGameInstallStart() = default;
    QuelixEventBodyGameInstallStart(std::optional<std::string> gameId, std::string country, std::string lang)
        : game_id(std::move(gameId)), country(std::move(country)), lang(std::move(lang)) {}
};

class QuelixEventBodyGameInnerInstallClick {
    QUELIX_JSON_RECORD(QuelixEventBodyGameInnerInstallClick)
public:
    // Null where the attribution record holds null (ids the flag never named).
    std::optional<std::string> game_id;
    std::optional<std::string> quelix_account_id, quelix_game_id;
    std::string quelix_broadcast_id;

    QuelixEventBodyGameInnerInstallClick() = default;
    QuelixEventBodyGameInnerInstallClick(std::optional<std::string> gameId, std::optional<std::string> accountId,
                                         std::optional<std::string> referringGameId, std::string broadcastId)
        : game_id(std::move(gameId)),
          quelix_account_id(std::move(accountId)),
          quelix_game_id(std::move(referringGameId)),
          quelix_broadcast_id(std::move(broadcastId)) {}
};

class QuelixEventBodyBroadcastDisplayIds {
    QUELIX_JSON_RECORD(QuelixEventBodyBroadcastDisplayIds)
public:
    std::optional<std::string> game_id;  // the running game's id (the flag's; null until known)
    std::string quelix_broadcast_id;

    QuelixEventBodyBroadcastDisplayIds() = default;
    QuelixEventBodyBroadcastDisplayIds(std::optional<std::string> gameId, std::string broadcastId)
        : game_id(std::move(gameId)), quelix_broadcast_id(std::move(broadcastId)) {}
};

class QuelixEventBodyGameFavorite {
    QUELIX_JSON_RECORD(QuelixEventBodyGameFavorite)
public:
    std::optional<std::string> game_id;  // the running game's id (the flag's; null until known)
    std::vector<std::string> tags;       // a copy of the clicked game's tag ids

    QuelixEventBodyGameFavorite() = default;
    QuelixEventBodyGameFavorite(std::optional<std::string> gameId, std::vector<std::string> tagIds)
        : game_id(std::move(gameId)), tags(std::move(tagIds)) {}
};
