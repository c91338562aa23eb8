#pragma once
// A TrueType font rasterised on demand into one glyph atlas. Large text uses glyphs of signed
// distances (alpha 0.5 on the outline) that draw crisp at any size; small text uses glyphs
// rasterised as coverage at the pixel size they are drawn, since distances sampled from
// kBakeSize lose strokes thinner than a screen pixel. The atlas colour is white. Metrics are in
// pixels at kBakeSize and scale linearly with the font size (the em size, as the UI kits expect);
// a coverage glyph's quad is in pixels at its own size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/media/Texture2D.h"

namespace engine {

enum class FontFace { Regular, Bold };

class Font {
public:
    static constexpr float kBakeSize = 48;           // em size the glyphs are rasterised at
    static constexpr int kPadding = 6;               // distance range around each glyph, in atlas pixels
    static constexpr int kLargestCoverageSize = 40;  // drawn em sizes up to this use coverage glyphs

    struct Glyph {
        float advance = 0;
        Rect quad;  // relative to the pen on the baseline, y up
        Rect uv;    // in the atlas, 0..1, v up
        bool visible = false;
    };

    // The system's DejaVu Sans (regular or bold), loaded once; empty (and an error line once) when
    // the font files are not installed.
    static std::shared_ptr<Font> Get(FontFace face = FontFace::Regular);
    // Looks in the usual font folders, then asks fontconfig; empty when not found.
    static std::string FindFontFile(const std::string& fileName);
    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a code point; characters the font lacks get its missing-glyph box.
    const Glyph& GetGlyph(uint32_t codepoint);
    // The glyph as coverage (alpha) at an em size of `pixelSize` (1..kLargestCoverageSize).
    const Glyph& GetCoverageGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(uint32_t left, uint32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // Committed after glyphs were added (the layout calls Commit once per text).
    const TexturePtr& atlas() const { return atlas_; }
    void Commit();
    // Number of times the atlas filled up and was started again at a larger size.
    int atlasGrowths() const { return growths_; }

private:
    Font() = default;
    void Rasterise(uint32_t codepoint, Glyph& g);
    void RasteriseCoverage(uint32_t codepoint, int pixelSize, Glyph& g);
    // A free w x h place in the atlas (top-down rows); false when it is full (after growing it,
    // which clears every glyph, when it can still grow).
    enum class Place { Ok, Grown, Full };
    Place Reserve(int w, int h, int& x, int& y);
    void Blit(int x, int y, int w, int h, const unsigned char* alpha, Glyph& g);
    void Grow();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> file_;
    float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    TexturePtr atlas_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool dirty_ = false;
    int growths_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, Glyph> coverage_;  // by pixel size << 32 | code point
};

}  // namespace engine
