#include "gdi/fonts.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi {

namespace {

constexpr int kDefaultHeight = -12;
constexpr int kLargestEm = 256;

std::filesystem::path FontFile(const FontKey& key) {
  static constexpr const char* kFiles[3][4] = {
      {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
       "DejaVuSans-BoldOblique.ttf"},
      {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
       "DejaVuSerif-BoldItalic.ttf"},
      {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
       "DejaVuSansMono-BoldOblique.ttf"}};
  return kFiles[static_cast<int>(key.family)][(key.bold ? 1 : 0) + (key.italic ? 2 : 0)];
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

FontKey KeyFor(const LOGFONTW& font) {
  FontKey key;
  int family = font.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN)
    key.family = FontFamily::Serif;
  else if (family == FF_MODERN || (font.lfPitchAndFamily & 0x03) == FIXED_PITCH)
    key.family = FontFamily::Mono;
  key.bold = font.lfWeight >= 600;
  key.italic = font.lfItalic != 0;
  key.height =
      font.lfHeight == 0 ? kDefaultHeight : std::clamp<int>(font.lfHeight, -kLargestEm, kLargestEm);
  return key;
}

SizedFont::~SizedFont() {
  if (face_) FT_Done_Face(face_);
}

const Glyph& SizedFont::glyph(char32_t c) {
  auto found = glyphs_.find(c);
  if (found != glyphs_.end()) return found->second;
  Glyph& g = glyphs_[c];
  if (c < 0x20) return g;  // control characters take no room
  if (!face_) {
    g.advance = std::max(1, em_ / 2);
    return g;
  }
  if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) return g;
  FT_GlyphSlot slot = face_->glyph;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return g;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bitmap.width);
  g.height = static_cast<int>(bitmap.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
  }
  return g;
}

FontEngine::FontEngine(std::filesystem::path folder) : folder_(std::move(folder)) {}

FontEngine::~FontEngine() {
  fonts_.clear();  // the faces go before their library
  if (library_) FT_Done_FreeType(library_);
}

SizedFont& FontEngine::Get(const FontKey& key) {
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return *found->second;
  return *fonts_.emplace(key, Open(key)).first->second;
}

std::unique_ptr<SizedFont> FontEngine::Open(const FontKey& key) {
  auto font = std::make_unique<SizedFont>();
  if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  FT_Face face = nullptr;
  if (library_) {
    for (const std::filesystem::path& file :
         {FontFile(key), std::filesystem::path("DejaVuSans.ttf")})
      if (FT_New_Face(library_, (folder_ / file).c_str(), 0, &face) == 0) break;
  }
  // The face's own ascender and descender (in font units) give the cell of a size.
  double ascender = 0.928, descender = 0.236;  // DejaVu Sans, per em, for a missing file
  if (face && face->units_per_EM > 0) {
    ascender = static_cast<double>(face->ascender) / face->units_per_EM;
    descender = -static_cast<double>(face->descender) / face->units_per_EM;
  }
  int em = key.height < 0 ? -key.height : Round(key.height / (ascender + descender));
  em = std::clamp(em, 1, kLargestEm);
  font->em_ = em;
  font->metrics_.ascent = Round(ascender * em);
  font->metrics_.descent =
      key.height > 0 ? std::max(0, key.height - font->metrics_.ascent) : Round(descender * em);
  font->metrics_.height = font->metrics_.ascent + font->metrics_.descent;
  if (face && FT_Set_Pixel_Sizes(face, 0, em) != 0) {
    FT_Done_Face(face);
    face = nullptr;
  }
  font->face_ = face;
  font->metrics_.average_width = font->Advance(U'x');
  return font;
}

}  // namespace gdi
