/*
 * Builds the request bodies sent to the promotion server and names their JSON keys. Constructors
 * turn typed arguments into the text the body carries, and DescribeJson then lists those members
 * for the serialiser. Bodies that extend another one call Base first and add only their own key,
 * so a change to the game key body reaches all its descendants.
 */
#include "promotion/core/QuelixRequestBodies.h"

void QuelixRequestBodyGameKey::DescribeJson(JsonFields<QuelixRequestBodyGameKey>& f) {
    f.Field("bundle", &QuelixRequestBodyGameKey::bundle).Field("platform", &QuelixRequestBodyGameKey::platform);
}
void QuelixRequestBodyResourceType::DescribeJson(JsonFields<QuelixRequestBodyResourceType>& f) {
    f.Base<QuelixRequestBodyGameKey>().Field("resource_type", &QuelixRequestBodyResourceType::resource_type);
}
// The Base calls chain: the parent brings resource_type and, through its own parent, bundle and
// platform, so four keys are described in all.
void QuelixRequestBodyResourceTypeAndPage::DescribeJson(JsonFields<QuelixRequestBodyResourceTypeAndPage>& f) {
    f.Base<QuelixRequestBodyResourceType>().Field("page", &QuelixRequestBodyResourceTypeAndPage::page);
}
void QuelixRequestBodyGameIDResourceType::DescribeJson(JsonFields<QuelixRequestBodyGameIDResourceType>& f) {
    f.Field("game_id", &QuelixRequestBodyGameIDResourceType::game_id)
        .Field("resource_type", &QuelixRequestBodyGameIDResourceType::resource_type);
}
void QuelixRequestBodyGameResourceList::DescribeJson(JsonFields<QuelixRequestBodyGameResourceList>& f) {
    f.Field("game_ids", &QuelixRequestBodyGameResourceList::game_ids);
}
void QuelixRequestBodyGameBroadcast::DescribeJson(JsonFields<QuelixRequestBodyGameBroadcast>& f) {
    f.Field("game_id", &QuelixRequestBodyGameBroadcast::game_id).Field("lang", &QuelixRequestBodyGameBroadcast::lang);
}

// The platform number is kept as decimal text, so 2 is held as "2". Inside the parentheses bundle
// and platform mean the parameters, which hide the members of the same name.
QuelixRequestBodyGameKey::QuelixRequestBodyGameKey(std::string bundle, int platform)
    : bundle(std::move(bundle)), platform(std::to_string(platform)) {}

// The enum values go through EnumIntToString, since resource_type holds strings.
QuelixRequestBodyResourceType::QuelixRequestBodyResourceType(std::string bundle, int platform,
                                                             const std::vector<QuelixResourceType>& types)
    : QuelixRequestBodyGameKey(std::move(bundle), platform), resource_type(JsonCustom::EnumIntToString(types)) {}

// The page number becomes text like the platform, so page 3 is stored as "3". No range is checked
// here.
QuelixRequestBodyResourceTypeAndPage::QuelixRequestBodyResourceTypeAndPage(std::string bundle, int platform, int page,
                                                                           const std::vector<QuelixResourceType>& types)
    : QuelixRequestBodyResourceType(std::move(bundle), platform, types), page(std::to_string(page)) {}

QuelixRequestBodyGameIDResourceType::QuelixRequestBodyGameIDResourceType(std::string gameId,
                                                                         const std::vector<QuelixResourceType>& types)
    : game_id(std::move(gameId)), resource_type(JsonCustom::EnumIntToString(types)) {}

// Takes types that are already strings and stores them as given, so the caller must supply the
// same form EnumIntToString produces in the overload above.
QuelixRequestBodyGameIDResourceType::QuelixRequestBodyGameIDResourceType(std::string gameId,
                                                                         std::vector<std::string> types)
    : game_id(std::move(gameId)), resource_type(std::move(types)) {}
