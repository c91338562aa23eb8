/*
 * Keeps one process-wide table of sprites by name. Each lookup goes through Loaded(), which reads
 * the JSON sheets when nothing is loaded or the asset root has changed, then lays the sprites
 * registered from code on top. Reload only drops the loaded flag, so the reading itself happens at
 * the next lookup or registration. Callers get copies, so a sprite they hold does not change when
 * the table is rebuilt.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Library {
    bool loaded = false;
    std::string root;
    std::map<std::string, Sprite, std::less<>> sprites;
    std::map<std::string, Sprite, std::less<>> runtime;  // registered from code; outlive reloads
};
Library& Lib() {
    static Library lib;
    return lib;
}

void ReadSheet(const std::filesystem::path& file, Library& lib) {
    Json j;
    if (!assets::ReadFile(file.string(), j) || !j.is_object()) {
        Log::Error("Sprite sheet " + file.string() + " cannot be read");
        return;
    }
    const std::string texture = j.value("texture", file.stem().string());
    // Sheet-wide default for sprites that give no value of their own: with 50 here, a sprite
    // stating 200 keeps 200 and one stating nothing gets 50.
    const float ppu = j.value("pixelsPerUnit", 100.0f);
    if (!j.contains("sprites") || !j["sprites"].is_array()) return;
    ReadContext ctx{[](const Json&) { return nullptr; }, file.string()};
    for (const Json& s : j["sprites"]) {
        Sprite sp;
        sp.name = s.value("name", "");
        if (sp.name.empty()) continue;
        sp.textureName = texture;
        sp.pixelsPerUnit = s.value("pixelsPerUnit", ppu);
        if (s.contains("rect")) Serde<Rect>::Read(s["rect"], sp.rect, ctx);
        if (s.contains("pivot")) Serde<Vector2>::Read(s["pivot"], sp.pivot, ctx);
        if (s.contains("border")) Serde<Vector4>::Read(s["border"], sp.border, ctx);
        sp.known = true;
        // A repeated name overwrites the earlier entry, so the sheet read last wins.
        lib.sprites[sp.name] = sp;
    }
}

Library& Loaded() {
    Library& lib = Lib();
    const std::string root = App::assetsRoot();
    if (lib.loaded && lib.root == root) return lib;
    // Set before reading, so a missing directory is not looked for again until Reload or a new
    // root.
    lib.loaded = true;
    lib.root = root;
    lib.sprites.clear();
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(root) / "sprites";
    if (std::filesystem::is_directory(dir, ec)) {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory order is unspecified; sorting makes duplicate names resolve the same way on
        // each run, with b.json winning over a.json.
        std::sort(files.begin(), files.end());
        for (auto& f : files) ReadSheet(f, lib);
    }
    // Merged last, so a registered sprite replaces a sheet's sprite of the same name.
    for (auto& [n, sp] : lib.runtime) lib.sprites[n] = sp;
    return lib;
}
}  // namespace

Sprite Sprites::Find(const std::string& name) {
    if (name.empty()) return {};
    Library& lib = Loaded();
    if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return it->second;
    // Unknown names come back with known still false, which is how they differ from sheet sprites.
    Sprite s;
    s.name = name;
    return s;
}

bool Sprites::Exists(const std::string& name) {
    Library& lib = Loaded();
    auto it = lib.sprites.find(name);
    return it != lib.sprites.end() && it->second.known;
}

// The result is not put in the table: Find and Exists see it only after Register.
Sprite Sprites::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, std::string name, float ppu) {
    Sprite s;
    s.name = name.empty() ? "RuntimeSprite" : std::move(name);
    s.texture = std::move(texture);
    s.rect = rect;
    s.pivot = pivot;
    s.pixelsPerUnit = ppu;
    s.known = true;
    return s;
}

void Sprites::Register(const Sprite& sprite) {
    // Loading first means the new entry lands on a current table. The second copy, in runtime, is
    // what brings it back after a reload.
    Library& lib = Loaded();
    Sprite s = sprite;
    s.known = true;
    lib.sprites[s.name] = s;
    lib.runtime[s.name] = s;
}

void Sprites::Reload() { Lib().loaded = false; }

}  // namespace engine
