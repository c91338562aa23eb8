/*
 * Binds the resource, tag and game records to their JSON fields and supplies what is derived from
 * them: cache file names, lookups by resource type, display texts and mended game names. The cache
 * name is built from values the server sent, so it is checked before it is returned, and an empty
 * string means there is none. Both kinds of resource holder pass their lookups to the one static
 * GetResource. Mending a list of games mends each game's name in turn and stops at a missing game.
 */
#include "promotion/core/QuelixResponseRecords.h"

#include <cstdio>

#include "engine/core/Text.h"
#include "promotion/core/DeviceNumberFormat.h"

void QuelixResponseResourceInfo::DescribeJson(JsonFields<QuelixResponseResourceInfo>& f) {
    using R = QuelixResponseResourceInfo;
    f.Field("resource_id", &R::resource_id)
        .Field("resource_type", &R::resource_type)
        .Field("name", &R::name)
        .Field("size", &R::size)
        .Field("md5", &R::md5)
        .Field("url", &R::url);
}

void QuelixResponseGameTagInfo::DescribeJson(JsonFields<QuelixResponseGameTagInfo>& f) {
    f.Field("tag_id", &QuelixResponseGameTagInfo::tag_id).Field("name", &QuelixResponseGameTagInfo::name);
}

void QuelixResponseGameInfo::DescribeJson(JsonFields<QuelixResponseGameInfo>& f) {
    using G = QuelixResponseGameInfo;
    f.Field("name", &G::name)
        .Field("game_id", &G::game_id)
        .Field("gtoken", &G::gtoken)
        .Field("gtoken_desc", &G::gtoken_desc)
        .Field("price", &G::price)
        .Field("url", &G::url)
        .Field("interstitial", &G::interstitial)
        .Field("install", &G::install)
        .Field("rating_value", &G::rating_value)
        .Field("rating_count", &G::rating_count);
}

void QuelixResponseGameInfoAndResource::DescribeJson(JsonFields<QuelixResponseGameInfoAndResource>& f) {
    using G = QuelixResponseGameInfoAndResource;
    // Base adds the fields of QuelixResponseGameInfo, so the JSON object is flat: resources and
    // tags stand beside name and game_id.
    f.Base<QuelixResponseGameInfo>().Field("resources", &G::resources).Field("tags", &G::tags);
}

void QuelixResponseResourceInfoList::DescribeJson(JsonFields<QuelixResponseResourceInfoList>& f) {
    f.Field("resources", &QuelixResponseResourceInfoList::resources);
}

void QuelixResponseGameIDResource::DescribeJson(JsonFields<QuelixResponseGameIDResource>& f) {
    f.Base<QuelixResponseResourceInfoList>().Field("game_id", &QuelixResponseGameIDResource::game_id);
}

// ---- resources ---------------------------------------------------------------------------------

std::string QuelixResponseResourceInfo::ToString() const {
    return "(" + resource_id + "," + engine::EnumName(resource_type) + "," + url + ")";
}

// The cache name is computed for this text, so describing a resource whose name is refused also
// writes the refusal to the log.
std::string QuelixResponseResourceInfo::Info() const {
    return "(" + name + "," + size + "," + engine::EnumName(resource_type) + "," + GetCacheFileName() + "," + url + ")";
}

namespace {

// Letters, digits, "-", "_" and "." only, never "..": such a part cannot name a folder or climb
// out of one.
bool IsPlainNamePart(const std::string& s) {
    // Single dots pass the loop below, so a double one needs its own test. An empty text passes
    // both, which lets a resource without an id still get a cache name.
    if (s.find("..") != std::string::npos) return false;
    // The bytes are compared with plain ASCII ranges, independent of the locale, so the bytes of
    // accented or other non-ASCII letters are refused.
    for (unsigned char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

// Shows unsafe characters as \xNN so that the log line itself stays one plain line.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // A line feed comes out as \x0a. The backslash is escaped too, as \x5c, so that a literal
        // "\x0a" in the input cannot be taken for an escaped line feed. Bytes from 0x80 up pass
        // unchanged.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// Counted in bytes over the whole result, which keeps it below the 255 bytes that common file
// systems allow for a name.
constexpr size_t kMaxCacheNameLength = 200;

}  // namespace

// The form is type number, underscore, id and ending. For type 3, id "77" and name "icon.png" it
// is "3_77.png"; with an empty id the whole name is used, "3_icon.png". A name without a dot is
// also appended whole, giving "3_77icon". An empty name returns "" without a log entry.
std::string QuelixResponseResourceInfo::GetCacheFileName() const {
    if (name.empty()) return "";
    std::string tail = name;
    if (!resource_id.empty()) {
        if (auto dot = name.rfind('.'); dot != std::string::npos) tail = name.substr(dot);
    }
    std::string result = std::to_string(static_cast<int>(resource_type)) + "_" + resource_id + tail;
    // The joined result is tested as well as its parts, since two plain parts can form a double
    // dot where they meet: id "a." and ending ".png" give "a..png".
    if (!IsPlainNamePart(resource_id) || !IsPlainNamePart(tail) || !IsPlainNamePart(result) ||
        result.size() > kMaxCacheNameLength) {
        QuelixDebug::LogError("Refused cache file name for resource (" + Printable(resource_id) + ") type " +
                              std::to_string(static_cast<int>(resource_type)) + " name (" + Printable(name) +
                              "): only letters, digits, '-', '_' and '.' without '..' are allowed");
        return "";
    }
    return result;
}

// Returns the first resource of the type and passes over null entries. logMissing silences only
// the message for a type that was not found; an empty list is reported either way.
std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseResourceInfo::GetResource(const List& list,
                                                                                    QuelixResourceType type,
                                                                                    bool logMissing) {
    if (list.empty()) {
        QuelixDebug::PrintMessage(" Empty Resource List, Require " + engine::EnumName(type));
        return nullptr;
    }
    for (const auto& r : list)
        if (r && r->resource_type == type) return r;
    if (logMissing) QuelixDebug::PrintMessage(" Not Find Target Resource type " + engine::EnumName(type));
    return nullptr;
}

// ---- games ---------------------------------------------------------------------------------------

std::string QuelixResponseGameInfo::ToString() const {
    return "id:(" + game_id + "), name:(" + name + "), url:(" + url + "), interstitial:(" +
           engine::text::Bool(interstitial) + ")";
}

std::string QuelixResponseGameInfo::GetRatingValueShowString() const {
    std::string text = "(";  // appended, not "(" + ...: GCC 12 warns falsely on that at -O3
    text += DeviceNumberFormat::FixedOne(rating_value);
    text += ")";
    return text;
}

std::string QuelixResponseGameInfo::GetRatingCountShowString() const {
    // An empty count gives an empty text, so no empty brackets are shown.
    return rating_count.empty() ? "" : "(" + rating_count + ")";
}

// Shows the lower end of a range: "1,000 - 5,000" becomes "(1,000)". A text without a dash, such
// as "500+", is put in brackets as it is, without trimming.
std::string QuelixResponseGameInfo::GetInstallCountShowString() const {
    if (install.empty()) return "";
    std::string text = install;
    if (auto dash = install.find('-'); dash != std::string::npos) {
        text = install.substr(0, dash);
        auto b = text.find_first_not_of(" \t\r\n");
        auto e = text.find_last_not_of(" \t\r\n");
        // A part of blanks only has no first character to find; calling substr with npos would
        // throw, so that case is answered with an empty text.
        text = b == std::string::npos ? "" : text.substr(b, e - b + 1);
    }
    return "(" + text + ")";
}

std::string QuelixResponseGameInfoAndResource::ToString() const {
    return QuelixResponseGameInfo::ToString() + ", resourceCount:(" + std::to_string(resources.size()) +
           "), tagCount:(" + std::to_string(tags.size()) + ")";
}

std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseGameInfoAndResource::GetResource(QuelixResourceType type,
                                                                                           bool logMissing) {
    return QuelixResponseResourceInfo::GetResource(resources, type, logMissing);
}

std::vector<std::string> QuelixResponseGameInfoAndResource::GetTagIds() const {
    std::vector<std::string> ids;
    ids.reserve(tags.size());
    // A missing tag gives an empty id and is not skipped, so each index in the result matches the
    // same index in tags.
    for (const auto& t : tags) ids.push_back(t ? t->tag_id : std::string());
    return ids;
}

// Turns "Tom &amp; Ann" into "Tom & Ann"; other entities stay as they are. One run removes one
// level of escaping, so "&amp;amp;" becomes "&amp;", and a second run would shorten it again.
void QuelixResponseGameInfoAndResource::CheckAndFixNullError() {
    try {
        std::string repaired;
        repaired.reserve(name.size());
        for (size_t i = 0; i < name.size(); ++i) {
            repaired.push_back(name[i]);
            // The ampersand has already been copied, so only the four characters "amp;" are
            // skipped here, and the loop's own step then moves past the last of them. Near the end
            // of the name compare looks at fewer than five characters and does not match.
            if (name.compare(i, 5, "&amp;") == 0) i += 4;
        }
        name = std::move(repaired);
        // Lists given as null were read as empty lists already.
    } catch (const std::exception& e) {
        QuelixDebug::LogError(" CheckAndFixNullError " + name + " Exception " + e.what());
    }
}

// The games before a missing one are mended and those after it are left as read. The exception
// ends in the log, so the caller gets no sign of it, and the missing entry stays in the list; code
// that walks the list must still test for null.
void QuelixResponseGameInfoAndResource::CheckAndFixNullError(List& games) {
    try {
        for (auto& g : games) {
            if (!g) throw engine::NullReferenceError("a game of the list is missing");
            g->CheckAndFixNullError();
        }
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("List CheckAndFixNullError  Exception ") + e.what());
    }
}

// ---- resource lists ------------------------------------------------------------------------------

std::string QuelixResponseResourceInfoList::ToString() const {
    return "resources: " + std::to_string(resources.size());
}

std::shared_ptr<QuelixResponseResourceInfo> QuelixResponseResourceInfoList::GetResource(QuelixResourceType type,
                                                                                        bool logMissing) {
    return QuelixResponseResourceInfo::GetResource(resources, type, logMissing);
}

void QuelixResponseResourceInfoList::CheckAndFixNullError() {
    // A list given as null was read as an empty list already; nothing else needs mending.
}

std::string QuelixResponseGameIDResource::ToString() const {
    return "game_id: " + game_id + " " + std::to_string(resources.size());
}
