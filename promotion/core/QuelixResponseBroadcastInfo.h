#pragma once
// One broadcast message of the server: a text, a picture and/or a video, a link, and optionally
// the game it promotes.
#include <memory>
#include <string>
#include <vector>

#include "promotion/core/QuelixResponseRecords.h"

class QuelixResponseBroadcastInfo {
    QUELIX_JSON_RECORD(QuelixResponseBroadcastInfo)
public:
    using List = std::vector<std::shared_ptr<QuelixResponseBroadcastInfo>>;

    std::string id;
    std::string content;
    std::string image;  // picture URL, may be empty
    std::string video;  // video URL, may be empty
    std::string link;   // opened on click
    int sort = 0;       // ascending order key
    std::string type;   // lenient boolean (empty is off): the broadcast promotes `game`
    std::shared_ptr<QuelixResponseGameInfoAndResource> game;

    bool type_bool() const;
    // Resource records derived from the image and video URLs once, or null when the URL is empty.
    std::shared_ptr<QuelixResponseResourceInfo> imageResourceInfo();
    std::shared_ptr<QuelixResponseResourceInfo> videoResourceInfo();

    QuelixBroadcastType CheckBroadcastType();
    // True for an empty filter, a filter led by None, or one that holds None or the kind.
    static bool CheckContainInDisplayTypes(const std::vector<QuelixBroadcastType>& displayTypes,
                                           QuelixBroadcastType kind);
    static std::shared_ptr<QuelixResponseResourceInfo> GetResourceInfoFormUrl(const std::string& url, bool isVideo);

private:
    std::shared_ptr<QuelixResponseResourceInfo> ResourceFor(std::shared_ptr<QuelixResponseResourceInfo>& slot,
                                                            const std::string& url, bool isVideo);
    std::shared_ptr<QuelixResponseResourceInfo> imageResource_;
    std::shared_ptr<QuelixResponseResourceInfo> videoResource_;
    QuelixBroadcastType broadcastType_ = QuelixBroadcastType::None;
};
