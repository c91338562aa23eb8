#pragma once
// The bodies of the promotion server's requests (written only). Each constructor takes its field
// values in field order; numbers (platform, page) and resource types become decimal texts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixTypes.h"

class QuelixRequestBodyGameKey {
    QUELIX_JSON_RECORD(QuelixRequestBodyGameKey)
public:
    std::string bundle;    // the application identifier
    std::string platform;  // decimal QuelixPlatformType

    QuelixRequestBodyGameKey() = default;
    QuelixRequestBodyGameKey(std::string bundle, int platform);
};

class QuelixRequestBodyResourceType : public QuelixRequestBodyGameKey {
    QUELIX_JSON_RECORD(QuelixRequestBodyResourceType)
public:
    std::vector<std::string> resource_type;  // decimal QuelixResourceType values, in the order given

    QuelixRequestBodyResourceType() = default;
    QuelixRequestBodyResourceType(std::string bundle, int platform, const std::vector<QuelixResourceType>& types);
};

class QuelixRequestBodyResourceTypeAndPage : public QuelixRequestBodyResourceType {
    QUELIX_JSON_RECORD(QuelixRequestBodyResourceTypeAndPage)
public:
    std::string page;  // pages count from 1

    QuelixRequestBodyResourceTypeAndPage() = default;
    QuelixRequestBodyResourceTypeAndPage(std::string bundle, int platform, int page,
                                         const std::vector<QuelixResourceType>& types);
};

class QuelixRequestBodyGameIDResourceType {
    QUELIX_JSON_RECORD(QuelixRequestBodyGameIDResourceType)
public:
    std::string game_id;
    std::vector<std::string> resource_type;

    QuelixRequestBodyGameIDResourceType() = default;
    QuelixRequestBodyGameIDResourceType(std::string gameId, const std::vector<QuelixResourceType>& types);
    QuelixRequestBodyGameIDResourceType(std::string gameId, std::vector<std::string> types);
};

class QuelixRequestBodyGameResourceList {
    QUELIX_JSON_RECORD(QuelixRequestBodyGameResourceList)
public:
    // A copy of the list given; the elements themselves are shared.
    std::vector<std::shared_ptr<QuelixRequestBodyGameIDResourceType>> game_ids;

    QuelixRequestBodyGameResourceList() = default;
    explicit QuelixRequestBodyGameResourceList(std::vector<std::shared_ptr<QuelixRequestBodyGameIDResourceType>> ids)
        : game_ids(std::move(ids)) {}
};

class QuelixRequestBodyGameBroadcast {
    QUELIX_JSON_RECORD(QuelixRequestBodyGameBroadcast)
public:
    std::optional<std::string> game_id;  // the running game's id on the server (the flag's; null until known)
    std::string lang;                    // the device language's name, blanks removed

    QuelixRequestBodyGameBroadcast() = default;
    QuelixRequestBodyGameBroadcast(std::optional<std::string> gameId, std::string lang)
        : game_id(std::move(gameId)), lang(std::move(lang)) {}
};
