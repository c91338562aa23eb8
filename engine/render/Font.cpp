/*
 * Loads TrueType files through stb_truetype and packs glyph bitmaps into one square atlas texture.
 * Two kinds of glyph share it: distance fields baked at one size, and coverage bitmaps made per
 * pixel size. A lookup that misses its cache rasterises the glyph, reserves a place, copies the
 * pixels and marks the atlas dirty; Commit must then run before drawing so the texture is
 * uploaded. When the atlas is full it doubles and both caches are emptied, so glyph references and
 * uvs obtained earlier no longer hold.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

struct Font::Impl {
    stbtt_fontinfo info;
};

namespace {
constexpr int kFirstAtlasSide = 1024;
constexpr int kLargestAtlasSide = 4096;
}  // namespace

std::string Font::FindFontFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                            "/usr/local/share/fonts", "/usr/share/fonts/truetype"}) {
        std::error_code ec;
        fs::path p = fs::path(dir) / fileName;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    // fontconfig knows other layouts; the name is ours, never user input.
    const std::string family = fs::path(fileName).stem().string();
    std::string cmd = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
    std::string found;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, pipe)) found += buf;
        pclose(pipe);
    }
    std::error_code ec;
    // fc-match answers with its closest font when the wanted one is absent, so the result counts
    // only if its file name is the one asked for.
    if (!found.empty() && fs::path(found).filename() == fileName && fs::is_regular_file(found, ec)) return found;
    return {};
}

std::shared_ptr<Font> Font::Get(FontFace face) {
    static std::shared_ptr<Font> fonts[2];
    // Remembers the attempt, not the success, so a missing font is searched for and logged once
    // per face rather than on every text draw.
    static bool tried[2] = {false, false};
    const int i = face == FontFace::Bold ? 1 : 0;
    if (!tried[i]) {
        tried[i] = true;
        const std::string file = i == 1 ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        const std::string path = FindFontFile(file);
        std::string error = "not installed (package fonts-dejavu-core)";
        if (!path.empty()) fonts[i] = LoadFile(path, &error);
        if (!fonts[i]) Log::Error("Font: cannot load " + file + ": " + error);
    }
    return fonts[i];
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    // stb_truetype keeps a pointer into these bytes instead of copying them, so file_ must stay
    // alive and unchanged as long as impl_ is used.
    font->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->impl_ = std::make_unique<Impl>();
    const unsigned char* data = font->file_.data();
    // An empty file has no header to read and is turned into the same error as an invalid font.
    const int offset = font->file_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&font->impl_->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->impl_->info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->scale_;
    font->descent_ = static_cast<float>(descent) * font->scale_;
    font->lineGap_ = static_cast<float>(gap) * font->scale_;
    font->atlas_ = std::make_shared<Texture2D>(kFirstAtlasSide, kFirstAtlasSide, TextureFormat::RGBA32);
    font->atlas_->name = "FontAtlas";
    font->atlas_->wrapMode = TextureWrapMode::Clamp;
    // Clear texels are white with zero alpha, so filtering at a glyph's edge blends only alpha and
    // adds no dark fringe.
    font->atlas_->SetPixels32(
        std::vector<Color32>(static_cast<size_t>(kFirstAtlasSide) * kFirstAtlasSide, Color32(255, 255, 255, 0)));
    // Bakes the 95 printable ASCII characters up front, so ordinary text needs one upload here
    // instead of several later.
    for (uint32_t c = 32; c < 127; ++c) font->GetGlyph(c);
    font->Commit();
    return font;
}

Font::~Font() = default;

void Font::Commit() {
    if (!dirty_) return;
    atlas_->Apply();
    dirty_ = false;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
           scale_;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph g;
    // The glyph is inserted only after rasterising, because that step may call Grow and clear the
    // map. A glyph that found no room is cached too, with its advance, so it isn't tried again on
    // each lookup.
    Rasterise(codepoint, g);
    return glyphs_.emplace(codepoint, g).first->second;
}

Font::Place Font::Reserve(int w, int h, int& x, int& y) {
    const int side = atlas_->width();
    // Fills rows from left to right with a one-texel gap. With a side of 1024 and the pen at 1000,
    // a 30 wide glyph needs 1031 and starts a new row below the tallest glyph of the current one.
    if (penX_ + w + 1 > side) {
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > side) {
        if (side >= kLargestAtlasSide) {
            Log::Error("Font: the glyph atlas is full");
            return Place::Full;
        }
        Grow();  // clears every glyph; the caller places this one in the new atlas
        return Place::Grown;
    }
    x = penX_;
    y = penY_;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return Place::Ok;
}

void Font::Blit(int x0, int y0, int w, int h, const unsigned char* alpha, Glyph& g) {
    // The bitmap's rows run top-down; the atlas counts rows from the bottom.
    const int side = atlas_->width();
    Color32* px = atlas_->pixelData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With a side of 1024, bitmap row 0 of a glyph placed at y0 = 0 goes to atlas row
            // 1023. The uv below therefore starts at side - y0 - h, the glyph's bottom edge.
            const int ay = side - 1 - (y0 + y);
            px[static_cast<size_t>(ay) * side + x0 + x] = Color32(255, 255, 255, alpha[y * w + x]);
        }
    const float s = static_cast<float>(side);
    g.visible = true;
    g.uv = Rect(static_cast<float>(x0) / s, static_cast<float>(side - y0 - h) / s, static_cast<float>(w) / s,
                static_cast<float>(h) / s);
    dirty_ = true;
}

void Font::Rasterise(uint32_t codepoint, Glyph& g) {
    stbtt_fontinfo* info = &impl_->info;
    // Code points the font lacks use glyph 0, its missing-glyph box.
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale_;
    if (codepoint == ' ' || codepoint == '\t' || codepoint == '\n' || stbtt_IsGlyphEmpty(info, index)) return;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline itself has the value 128, and the field falls to 0 at kPadding pixels outside
    // it, so the padding is just wide enough to hold the whole falloff.
    unsigned char* sdf = stbtt_GetGlyphSDF(info, scale_, index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!sdf) return;
    int x = 0, y = 0;
    const Place place = Reserve(w, h, x, y);
    if (place == Place::Ok) {
        Blit(x, y, w, h, sdf, g);
        // stb measures yoff downwards from the baseline to the top, while the quad's y points up
        // to its bottom edge: yoff = -20 and h = 25 give -5, five pixels below the baseline.
        g.quad =
            Rect(static_cast<float>(xoff), static_cast<float>(-yoff - h), static_cast<float>(w), static_cast<float>(h));
    }
    stbtt_FreeSDF(sdf, nullptr);
    // Retries in the emptied, larger atlas after the old bitmap is freed. The recursion is
    // bounded, since Reserve reports Full once the largest side is reached.
    if (place == Place::Grown) Rasterise(codepoint, g);
}

const Font::Glyph& Font::GetCoverageGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestCoverageSize);
    // The size takes the upper 32 bits and the code point the lower ones, so the same character at
    // 12 and 13 pixels has two entries.
    const uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | codepoint;
    if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
    Glyph g;
    RasteriseCoverage(codepoint, pixelSize, g);
    return coverage_.emplace(key, g).first->second;
}

void Font::RasteriseCoverage(uint32_t codepoint, int pixelSize, Glyph& g) {
    stbtt_fontinfo* info = &impl_->info;
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    if (codepoint == ' ' || codepoint == '\t' || codepoint == '\n' || stbtt_IsGlyphEmpty(info, index)) return;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    // One clear pixel around the glyph keeps filtering from picking up its neighbours.
    const int gw = std::max(0, x1 - x0), gh = std::max(0, y1 - y0), w = gw + 2, h = gh + 2;
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h, 0);
    // The offset w + 1 skips the first row and the first column, and the stride of w leaves the
    // clear border untouched on the other sides.
    if (gw > 0 && gh > 0) stbtt_MakeGlyphBitmap(info, bitmap.data() + w + 1, gw, gh, w, scale, scale, index);
    int x = 0, y = 0;
    const Place place = Reserve(w, h, x, y);
    if (place == Place::Grown) {
        RasteriseCoverage(codepoint, pixelSize, g);
        return;
    }
    if (place == Place::Full) return;
    Blit(x, y, w, h, bitmap.data(), g);
    // The quad includes the border: a box from x0 = 2 with its lower edge at y1 = 3 starts at (1,
    // -4).
    g.quad =
        Rect(static_cast<float>(x0 - 1), static_cast<float>(-y1 - 1), static_cast<float>(w), static_cast<float>(h));
}

void Font::Grow() {
    const int side = atlas_->width() * 2;
    atlas_->Reinitialize(side, side, TextureFormat::RGBA32);
    atlas_->SetPixels32(std::vector<Color32>(static_cast<size_t>(side) * side, Color32(255, 255, 255, 0)));
    // Cached glyphs hold uvs of the old layout, so both maps are dropped and glyphs are baked
    // again on their next lookup. growths_ rises each time this happens.
    glyphs_.clear();
    coverage_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    dirty_ = true;
    ++growths_;
}

}  // namespace engine
