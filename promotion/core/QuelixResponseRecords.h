#pragma once
// The records inside the promotion server's answers: a promoted game with its media resources
// and tags, and lists of resources per game. Records are shared (std::shared_ptr) between the
// manager, the lists and the cards, as the server sent them.
#include <memory>
#include <string>
#include <vector>

#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixTypes.h"

// One media file of a game: icon, house-ad picture or video.
class QuelixResponseResourceInfo {
    QUELIX_JSON_RECORD(QuelixResponseResourceInfo)
public:
    // Lets cards take media from a game record or a plain resource list alike.
    class InterfaceResourceInfo {
    public:
        virtual ~InterfaceResourceInfo() = default;
        virtual std::shared_ptr<QuelixResponseResourceInfo> GetResource(QuelixResourceType type, bool logMissing) = 0;
    };
    using List = std::vector<std::shared_ptr<QuelixResponseResourceInfo>>;

    std::string resource_id;
    QuelixResourceType resource_type = QuelixResourceType::Icon;
    std::string name;  // file name with extension
    std::string size;
    std::string md5;  // lower-case hex; empty: not verified
    std::string url;

    virtual ~QuelixResponseResourceInfo() = default;
    virtual std::string ToString() const;  // "(id,Type,url)"
    std::string Info() const;              // "(name,size,Type,cache file name,url)"

    // "<type number>_<id><extension>"; "" when the name is empty or when any part is not a
    // plain file name (path separators, "..", control or other unsafe characters), which is
    // logged: the name must never leave the cache folder.
    std::string GetCacheFileName() const;

    // The first resource of that type in list order, or null (with the lines of the look-up).
    static std::shared_ptr<QuelixResponseResourceInfo> GetResource(const List& list, QuelixResourceType type,
                                                                   bool logMissing);
};

class QuelixResponseGameTagInfo {
    QUELIX_JSON_RECORD(QuelixResponseGameTagInfo)
public:
    std::string tag_id;
    std::string name;
};

class QuelixResponseGameInfo {
    QUELIX_JSON_RECORD(QuelixResponseGameInfo)
public:
    std::string name;
    std::string game_id;
    std::string gtoken;  // offer-wall reward, decimal integer text
    std::string gtoken_desc;
    std::string price;  // empty: free
    std::string url;    // store URL
    bool interstitial = false;
    std::string install;     // install-count text, such as "1,000 - 5,000"
    float rating_value = 0;  // 0..5
    std::string rating_count;

    virtual ~QuelixResponseGameInfo() = default;
    virtual std::string ToString() const;

    static bool IsNullOrEmpty(const QuelixResponseGameInfo* game) { return !game || game->game_id.empty(); }
    std::string GetRatingValueShowString() const;   // "(4.5)" in the device's number format
    std::string GetRatingCountShowString() const;   // "" or "(120)"
    std::string GetInstallCountShowString() const;  // "" or "(1,000)"
    bool IsFreeDownload() const { return price.empty(); }
};

class QuelixResponseGameInfoAndResource : public QuelixResponseGameInfo,
                                          public QuelixResponseResourceInfo::InterfaceResourceInfo {
    QUELIX_JSON_RECORD(QuelixResponseGameInfoAndResource)
public:
    using List = std::vector<std::shared_ptr<QuelixResponseGameInfoAndResource>>;

    QuelixResponseResourceInfo::List resources;
    std::vector<std::shared_ptr<QuelixResponseGameTagInfo>> tags;

    std::string ToString() const override;
    std::shared_ptr<QuelixResponseResourceInfo> GetResource(QuelixResourceType type, bool logMissing) override;
    std::vector<std::string> GetTagIds() const;

    // Repair after reading: "&amp;" in the name becomes "&"; logs and stops on a failure.
    void CheckAndFixNullError();
    // Repairs every game of a list in order; a missing game stops the walk with a log line.
    static void CheckAndFixNullError(List& games);
};

class QuelixResponseResourceInfoList : public QuelixResponseResourceInfo::InterfaceResourceInfo {
    QUELIX_JSON_RECORD(QuelixResponseResourceInfoList)
public:
    QuelixResponseResourceInfo::List resources;

    virtual ~QuelixResponseResourceInfoList() = default;
    virtual std::string ToString() const;
    std::shared_ptr<QuelixResponseResourceInfo> GetResource(QuelixResourceType type, bool logMissing) override;
    virtual void CheckAndFixNullError();
};

class QuelixResponseGameIDResource : public QuelixResponseResourceInfoList {
    QUELIX_JSON_RECORD(QuelixResponseGameIDResource)
public:
    std::string game_id;
    std::string ToString() const override;  // "game_id: <id> <count>"
};
