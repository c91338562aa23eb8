#pragma once
// Textures by name: picture files under assets/textures (PNG or JPG), loaded once and shared, and
// textures made at run time and registered under a name. A texture field in an asset file is its
// name; an unknown name reads as no texture and logs a warning.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/media/Texture2D.h"

namespace engine {

class Textures {
public:
    // "Road" finds textures/Road.png or textures/Road.jpg; a name with an extension is taken as
    // it is. Registered names come first. Empty when nothing fits (no log line: callers decide).
    static TexturePtr Load(const std::string& name);
    static void Register(const std::string& name, TexturePtr texture);
    static void Unregister(const std::string& name);
    // Forgets every loaded and registered texture.
    static void Clear();
    // A picture file of any path; empty and an error line when it cannot be read or decoded.
    static TexturePtr LoadFile(const std::string& path);
};

template <>
struct Serde<TexturePtr> {
    static void Write(const TexturePtr& v, Json& out, WriteContext&) {
        if (v)
            out = v->name;
        else
            out = nullptr;
    }
    static void Read(const Json& in, TexturePtr& v, ReadContext& ctx);
};

}  // namespace engine
