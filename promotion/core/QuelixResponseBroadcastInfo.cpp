/*
 * Reads broadcast messages and derives from their fields what is needed to show them. The image
 * and video URLs become resource records on first request, kept so that later calls share the same
 * object. The kind of broadcast follows from which of text, picture and video are filled in, and
 * can be matched against a display filter.
 */
#include "promotion/core/QuelixResponseBroadcastInfo.h"

void QuelixResponseBroadcastInfo::DescribeJson(JsonFields<QuelixResponseBroadcastInfo>& f) {
    using B = QuelixResponseBroadcastInfo;
    f.Field("id", &B::id)
        .Field("content", &B::content)
        .Field("image", &B::image)
        .Field("video", &B::video)
        .Field("link", &B::link)
        .Field("sort", &B::sort)
        .Field("type", &B::type)
        .Field("game", &B::game);
}

bool QuelixResponseBroadcastInfo::type_bool() const { return JsonCustom::StringForceToBool(type, false); }

// The slot is imageResource_ or videoResource_. Once it holds a record with a URL that record is
// returned, so a later change of image or video has no effect.
std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseBroadcastInfo::ResourceFor(
    std::shared_ptr<QuelixResponseResourceInfo>& slot, const std::string& url, bool isVideo) {
    if (slot && !slot->url.empty()) return slot;
    if (url.empty()) return nullptr;
    slot = GetResourceInfoFormUrl(url, isVideo);
    return slot;
}

std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseBroadcastInfo::imageResourceInfo() {
    return ResourceFor(imageResource_, image, false);
}

std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseBroadcastInfo::videoResourceInfo() {
    return ResourceFor(videoResource_, video, true);
}

// The path "a/b/pic.png?v=2" gives the name "pic.png" and the resource_id "pic". No md5 is set
// here, and SetData of the loader skips the checksum when md5 is empty.
std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseBroadcastInfo::GetResourceInfoFormUrl(const std::string& url,
                                                                                                bool isVideo) {
    auto r = std::make_shared<QuelixResponseResourceInfo>();
    r->url = url;
    r->resource_type = isVideo ? QuelixResourceType::BroadcastVideo : QuelixResourceType::BroadcastImage;
    // The query is cut off first, because it may itself hold slashes or dots that would mislead
    // the searches for the last slash and the last dot.
    size_t query = url.find('?');
    std::string path = query == std::string::npos ? url : url.substr(0, query);
    size_t slash = path.rfind('/');
    r->name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = r->name.rfind('.');
    r->resource_id = dot == std::string::npos ? r->name : r->name.substr(0, dot);
    return r;
}

// A kind other than None is kept after the first call, even if the fields change later. None
// doubles as "not yet determined", so an empty broadcast is examined again each time.
QuelixBroadcastType QuelixResponseBroadcastInfo::CheckBroadcastType() {
    if (broadcastType_ != QuelixBroadcastType::None) return broadcastType_;
    bool text = !content.empty();
    bool media = !image.empty() || !video.empty();
    broadcastType_ = text && media ? QuelixBroadcastType::TextAndMedia
                     : text        ? QuelixBroadcastType::TextOnly
                     : media       ? QuelixBroadcastType::MediaOnly
                                   : QuelixBroadcastType::None;
    return broadcastType_;
}

bool QuelixResponseBroadcastInfo::CheckContainInDisplayTypes(const std::vector<QuelixBroadcastType>& displayTypes,
                                                             QuelixBroadcastType kind) {
    if (displayTypes.empty() || displayTypes.front() == QuelixBroadcastType::None) return true;
    for (auto t : displayTypes)
        if (t == QuelixBroadcastType::None || t == kind) return true;
    return false;
}
