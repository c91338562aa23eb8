/*
 * Resolves names to shared textures through three process-wide maps: registered textures, files by
 * path, and names that failed. A lookup by name tries the registered map, then the failures, then
 * the disk through the file loader, which has its own cache. The maps are used without a lock, so
 * calls from different threads must not overlap.
 */
#include "engine/media/Textures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Cache {
    std::map<std::string, TexturePtr, std::less<>> registered;
    std::map<std::string, TexturePtr, std::less<>> files;  // by full path
    std::map<std::string, bool, std::less<>> missing;      // names looked for in vain
};

// Built on first use, so it is ready even for calls made while other globals are still being
// initialised.
Cache& C() {
    static Cache c;
    return c;
}

std::string StemOf(const std::string& name) { return fs::path(name).stem().string(); }

}  // namespace

TexturePtr Textures::LoadFile(const std::string& path) {
    // A cached path is returned without touching the disk, so a changed file shows only after
    // Clear. Failures are not stored here; a direct call tries the file again.
    if (auto it = C().files.find(path); it != C().files.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Textures: cannot open " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = std::make_shared<Texture2D>(1, 1);
    std::string error;
    if (!tex->LoadImage(bytes, &error)) {
        Log::Error("Textures: cannot decode " + path + ": " + error);
        return nullptr;
    }
    tex->name = StemOf(path);
    C().files[path] = tex;
    return tex;
}

TexturePtr Textures::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = C().registered.find(name); it != C().registered.end()) return it->second;
    // Returns before a miss is recorded, so the name can still be found once an engine is current.
    if (!Engine::Current()) return nullptr;
    // Misses are remembered per asset folder, so a name drawn every frame costs no file checks.
    const std::string missKey = App::assetsRoot() + "\n" + name;
    if (C().missing.count(missKey)) return nullptr;
    const fs::path base = fs::path(App::assetsRoot()) / "textures";
    std::vector<fs::path> candidates;
    // A dot in the name counts as an extension: "a.b" is tried as it stands, then as a.b.png,
    // a.b.jpg and a.b.jpeg.
    if (fs::path(name).has_extension()) candidates.push_back(base / name);
    for (const char* ext : {".png", ".jpg", ".jpeg"}) candidates.push_back(base / (name + ext));
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        auto tex = LoadFile(p.string());
        if (!tex) break;  // unreadable: logged once, then remembered as missing
        // Replaces the stem set by LoadFile: "ui/Road" would otherwise be saved by Serde as "Road"
        // and not be found again.
        tex->name = name;
        return tex;
    }
    C().missing[missKey] = true;
    return nullptr;
}

void Textures::Register(const std::string& name, TexturePtr texture) {
    if (!texture) {
        Unregister(name);
        return;
    }
    if (texture->name.empty()) texture->name = name;
    C().registered[name] = std::move(texture);
    C().missing.clear();
}

// Ends only the lookup by name; whoever still holds the pointer keeps the texture alive.
void Textures::Unregister(const std::string& name) {
    if (auto it = C().registered.find(name); it != C().registered.end()) C().registered.erase(it);
}

void Textures::Clear() {
    C().registered.clear();
    C().files.clear();
    C().missing.clear();
}

void Serde<TexturePtr>::Read(const Json& in, TexturePtr& v, ReadContext& ctx) {
    if (in.is_null()) {
        v = nullptr;
        return;
    }
    // Any other JSON type leaves v as it was, while a name that cannot be loaded sets it to null.
    if (!in.is_string()) return;
    v = Textures::Load(in.get<std::string>());
    if (!v) Log::Warning("no texture named \"" + in.get<std::string>() + "\" (" + ctx.where + ")");
}

}  // namespace engine
