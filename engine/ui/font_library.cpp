#include "engine/ui/font_library.h"

#include <SDL_ttf.h>
#ifndef HEXLAY_WEB
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace hx {
namespace {
// Pages are shared by every size: a screen uses a handful of sizes and few glyphs of each, and every page costs
// its pixels twice (here and in the driver). The first page is small, since the texts of a few screens in one
// language fill little more than it; the pages after it, and a first glyph too big for it, take the full size.
constexpr int kFirstPageSize = 256;
constexpr int kPageSize = 512;
constexpr int kPadding = 1;
constexpr const char* kFamily = "WenQuanYi Micro Hei";
}  // namespace

namespace {
struct FontMatch {
    std::string file;
    int index = 0;
};

#ifdef HEXLAY_WEB
// The browser has no font configuration: the page's data holds the font at a fixed path.
constexpr const char* kPackagedFont = "/fonts/ui.ttf";
FontMatch FindInstalledFont() { return {kPackagedFont, 0}; }
#else
// A private configuration, destroyed after the query: the default one is never freed.
FontMatch FindInstalledFont() {
    FontMatch found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily))) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
            FcChar8* family = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family &&
                std::string(reinterpret_cast<const char*>(family)) != kFamily)
                Log::Warning(std::string("UI font: ") + kFamily + " is not installed, using " +
                             reinterpret_cast<const char*>(family) + " (some languages may lack glyphs)");
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}
#endif
}  // namespace

std::string FindUiFontFile(int* faceIndex) {
    if (faceIndex) *faceIndex = 0;
    if (const char* env = std::getenv("HEXLAY_FONT"); env && *env) return env;
    static const FontMatch match = FindInstalledFont();  // installed fonts do not change during a run
    if (faceIndex) *faceIndex = match.index;
    return match.file;
}

// One pixel size of the font, with its metric and glyph caches. The sizes share one open face, set to the size
// a call needs (`FontLibrary::SizedFont`): each face opened holds the font's tables anew, some 0.25 MB apiece
// for this font, and a screen uses half a dozen sizes.
struct FontLibrary::SizedFace {
    int pixelSize = 0;
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphMetrics> glyphs;
    std::unordered_map<char32_t, GlyphImage> images;
};

// The glyph atlas: pages packed in shelves, glyphs of every size together.
struct FontLibrary::Atlas {
    std::vector<std::shared_ptr<Texture>> pages;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // packing position in the last page (rows from the top)

    // Reserves w × h pixels; returns the page and the top-left corner in image rows (top-down).
    Texture* Reserve(int w, int h, int& x, int& y, int& pageCount) {
        if (w + kPadding > kPageSize || h + kPadding > kPageSize) return nullptr;
        const int size = pages.empty() ? 0 : pages.back()->width;
        if (!pages.empty() && shelfX + w + kPadding > size) {
            shelfX = 0;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (pages.empty() || shelfY + h + kPadding > size || w + kPadding > size) {
            const bool small = pages.empty() && w + kPadding <= kFirstPageSize && h + kPadding <= kFirstPageSize;
            const int next = small ? kFirstPageSize : kPageSize;
            auto page = std::make_shared<Texture>();
            page->name = "ui-glyphs";
            page->keepPixels = true;  // glyphs are added to it as texts need them
            page->width = page->height = next;
            page->rgba.assign(static_cast<size_t>(next) * next * 4, 0);
            pages.push_back(page);
            ++pageCount;
            shelfX = shelfY = shelfHeight = 0;
        }
        x = shelfX + kPadding;
        y = shelfY + kPadding;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return pages.back().get();
    }
};

FontLibrary::FontLibrary() : atlas_(std::make_unique<Atlas>()) {}

FontLibrary::~FontLibrary() {
    CloseFont();
    if (ttfInit_) TTF_Quit();
}

void FontLibrary::CloseFont() {
    faces_.clear();
    if (font_) TTF_CloseFont(font_);
    font_ = nullptr;
    fontSize_ = 0;
}

void FontLibrary::SetFontFile(std::string path, int faceIndex) {
    CloseFont();
    atlas_ = std::make_unique<Atlas>();
    file_ = std::move(path);
    faceIndex_ = faceIndex;
    resolved_ = true;
    failed_ = false;
}

const std::string& FontLibrary::fontFile() {
    if (!resolved_) {
        file_ = FindUiFontFile(&faceIndex_);
        resolved_ = true;
    }
    return file_;
}

bool FontLibrary::Open() {
    if (failed_) return false;
    if (!ttfInit_) {
        if (TTF_Init() != 0) {
            failed_ = true;
            Log::Error(std::string("UI font: SDL_ttf failed to start: ") + TTF_GetError());
            return false;
        }
        ttfInit_ = true;
    }
    if (fontFile().empty()) {
        failed_ = true;
        Log::Error(std::string("UI font not found: install ") + kFamily + " or set HEXLAY_FONT to a font file");
        return false;
    }
    return true;
}

bool FontLibrary::available() { return FaceFor(24) != nullptr; }

FontLibrary::SizedFace* FontLibrary::FaceFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = faces_.find(pixelSize); it != faces_.end()) return it->second.get();
    if (!Open()) return nullptr;
    if (!font_) {
        font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, faceIndex_);
        if (!font_) {
            failed_ = true;
            Log::Error("UI font: cannot open " + file_ + ": " + TTF_GetError());
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    auto face = std::make_unique<SizedFace>();
    face->pixelSize = pixelSize;
    TTF_Font* font = SizedFont(*face);
    face->metrics = {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
    return faces_.emplace(pixelSize, std::move(face)).first->second.get();
}

TTF_Font* FontLibrary::SizedFont(const SizedFace& face) {
    // Text is laid out a size at a time, so the size changes seldom.
    if (fontSize_ != face.pixelSize && TTF_SetFontSize(font_, face.pixelSize) == 0) fontSize_ = face.pixelSize;
    return font_;
}

const FontLibrary::FaceMetrics* FontLibrary::Face(int pixelSize) {
    auto* face = FaceFor(pixelSize);
    return face ? &face->metrics : nullptr;
}

const FontLibrary::GlyphMetrics* FontLibrary::Glyph(int pixelSize, char32_t cp) {
    auto* face = FaceFor(pixelSize);
    if (!face) return nullptr;
    if (auto it = face->glyphs.find(cp); it != face->glyphs.end()) {
        ++stats_.metricHits;
        return &it->second;
    }
    ++stats_.metricMisses;
    GlyphMetrics m;
    // A code point the font lacks measures as the replacement mark.
    TTF_Font* font = SizedFont(*face);
    const char32_t shown = TTF_GlyphIsProvided32(font, cp) ? cp : U'?';
    if (TTF_GlyphMetrics32(font, shown, &m.minx, &m.maxx, &m.miny, &m.maxy, &m.advance) != 0) m = {};
    return &face->glyphs.emplace(cp, m).first->second;
}

int FontLibrary::Kerning(int pixelSize, char32_t left, char32_t right) {
    auto* face = FaceFor(pixelSize);
    if (!face) return 0;
    const int k = TTF_GetFontKerningSizeGlyphs32(SizedFont(*face), left, right);
    return k > -1000 && k < 1000 ? k : 0;
}

bool FontLibrary::Provides(char32_t cp) {
    auto* face = FaceFor(24);
    return face && TTF_GlyphIsProvided32(SizedFont(*face), cp);
}

const FontLibrary::GlyphImage* FontLibrary::Raster(int pixelSize, char32_t cp) {
    auto* face = FaceFor(pixelSize);
    if (!face) return nullptr;
    if (auto it = face->images.find(cp); it != face->images.end()) {
        ++stats_.rasterHits;
        return &it->second;
    }
    ++stats_.rasterMisses;
    GlyphImage image;
    TTF_Font* font = SizedFont(*face);
    const char32_t shown = TTF_GlyphIsProvided32(font, cp) ? cp : U'?';
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = cp == U' ' || cp == U'\t' ? nullptr : TTF_RenderGlyph32_Blended(font, shown, white);
    if (surface) {
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            const auto alphaAt = [&](int x, int y) {
                const auto* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
                return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
            };
            // Crop to the inked pixels.
            int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    if (alphaAt(x, y)) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            int minx = 0, maxx, miny, maxy, advance;
            TTF_GlyphMetrics32(font, shown, &minx, &maxx, &miny, &maxy, &advance);
            if (x1 >= x0) {
                const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                int ax = 0, ay = 0;
                if (Texture* page = atlas_->Reserve(w, h, ax, ay, stats_.atlasPages)) {
                    const int size = page->width;
                    const float side = static_cast<float>(size);
                    // Texture rows are bottom-up; the surface is top-down.
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            const int row = size - 1 - (ay + y);
                            uint8_t* px = &page->rgba[(static_cast<size_t>(row) * size + ax + x) * 4];
                            px[0] = px[1] = px[2] = 255;
                            px[3] = alphaAt(x0 + x, y0 + y);
                        }
                    ++page->version;
                    image.texture = atlas_->pages.back();
                    image.uvMin = {static_cast<float>(ax) / side, static_cast<float>(size - ay - h) / side};
                    image.uvMax = {static_cast<float>(ax + w) / side, static_cast<float>(size - ay) / side};
                    image.width = w;
                    image.height = h;
                    // The surface's first column sits at min(0, minx) from the pen; its first row at the ascent.
                    image.left = std::min(0, minx) + x0;
                    image.top = face->metrics.ascent - y0;
                }
            }
            if (argb != surface) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surface);
    }
    return &face->images.emplace(cp, image).first->second;
}

}  // namespace hx
