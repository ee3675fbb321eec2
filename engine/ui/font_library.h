// FontLibrary: the UI font (WenQuanYi Micro Hei, which covers all seven languages) through SDL2_ttf, one face
// set to each pixel size in turn. Glyph metrics feed text layout (headless too); glyph images are rasterised once each
// into atlas textures when texts are drawn. The font file comes from SetFontFile, else $HEXLAY_FONT, else a fontconfig
// query for "WenQuanYi Micro Hei".
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/resources.h"

struct _TTF_Font;

namespace hx {

// The font file for the UI: $HEXLAY_FONT when set, else what fontconfig matches for the family; "" when none.
std::string FindUiFontFile(int* faceIndex = nullptr);

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces the font; faces and atlases made so far are dropped.
    void SetFontFile(std::string path, int faceIndex = 0);
    const std::string& fontFile();
    // False (after one error line) when no font could be opened; texts then measure and draw nothing.
    bool available();

    struct FaceMetrics {
        int ascent = 0;
        int descent = 0;   // negative, below the baseline
        int lineSkip = 0;  // baseline to baseline
    };
    struct GlyphMetrics {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    };
    // An image in an atlas; (left, top) is its top-left pixel relative to the pen position on the baseline.
    struct GlyphImage {
        std::shared_ptr<Texture> texture;  // null for blank glyphs (spaces)
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        int left = 0, top = 0, width = 0, height = 0;
    };

    // All sizes are pixel sizes; null results when no font is available.
    const FaceMetrics* Face(int pixelSize);
    const GlyphMetrics* Glyph(int pixelSize, char32_t cp);
    int Kerning(int pixelSize, char32_t left, char32_t right);
    // Whether the font has a glyph of its own for cp (others show as "?").
    bool Provides(char32_t cp);
    const GlyphImage* Raster(int pixelSize, char32_t cp);

    struct Stats {
        uint64_t metricHits = 0, metricMisses = 0;
        uint64_t rasterHits = 0, rasterMisses = 0;
        int atlasPages = 0;
    };
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct SizedFace;
    struct Atlas;
    SizedFace* FaceFor(int pixelSize);
    _TTF_Font* SizedFont(const SizedFace& face);
    void CloseFont();
    bool Open();

    std::string file_;
    int faceIndex_ = 0;
    bool resolved_ = false;  // file looked up
    bool failed_ = false;    // reported once
    bool ttfInit_ = false;
    _TTF_Font* font_ = nullptr;  // the one open face, at fontSize_
    int fontSize_ = 0;
    std::map<int, std::unique_ptr<SizedFace>> faces_;
    std::unique_ptr<Atlas> atlas_;
    Stats stats_;
};

}  // namespace hx
