#include "gdi/fonts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace gdi {

namespace {

// The DejaVu file of a family's weight and slant; the device's face stands in as DejaVu Sans.
const char* DejaVuFile(const FontKey& key) {
  static constexpr const char* kFiles[3][4] = {
      {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
       "DejaVuSans-BoldOblique.ttf"},
      {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
       "DejaVuSerif-BoldItalic.ttf"},
      {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
       "DejaVuSansMono-BoldOblique.ttf"}};
  int family = key.family == FontFamily::Device ? 0 : static_cast<int>(key.family) - 1;
  return kFiles[family][(key.bold ? 1 : 0) + (key.italic ? 2 : 0)];
}

// Tahoma's bold strokes are made heavier by an em / kBoldStroke.
constexpr int kBoldStroke = 14;

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// Once a process: the device's face is drawn in DejaVu Sans for want of its file.
void SayTahomaIsMissing(const std::filesystem::path& file) {
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  std::fprintf(stderr, "gdi: %s cannot be read; the device's Tahoma is drawn as DejaVu Sans\n",
               file.c_str());
}

// A face without an italic of its own is slanted by about 12 degrees (tan 12 = 0.2126). True
// when it was slanted.
bool SlantUnlessItalic(FT_Face face, bool italic) {
  if (!italic || (face->style_flags & FT_STYLE_FLAG_ITALIC)) return false;
  FT_Matrix shear{0x10000, Round(0.2126 * 0x10000), 0, 0x10000};
  FT_Set_Transform(face, &shear, nullptr);
  return true;
}

// A rendered bitmap as the glyph's coverage: grey levels as they are, and the one-bit pixels of
// a face's own bitmaps for small sizes (Tahoma's crisp small text, as the device shows it) as
// full or none. A bitmap of another kind leaves the glyph without ink.
void CopyCoverage(const FT_Bitmap& bitmap, Glyph& g) {
  bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    g.width = g.height = 0;
    return;
  }
  g.coverage.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    auto out = g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width;
    for (int x = 0; x < g.width; ++x)
      out[x] = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
  }
}

// The cell of a size per em, above and below the baseline: the face's Windows ascent and
// descent, as the device's text metrics take them, else its ascender and descender.
std::pair<double, double> CellPerEm(FT_Face face) {
  if (!face || face->units_per_EM == 0) return {0.928, 0.236};  // DejaVu Sans, for no file
  double em = face->units_per_EM;
  auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0)
    return {os2->usWinAscent / em, os2->usWinDescent / em};
  return {face->ascender / em, -face->descender / em};
}

}  // namespace

SizedFont::~SizedFont() {
  if (face_) FT_Done_Face(face_);
}

std::string SizedFont::family_name() const {
  return face_ && face_->family_name ? face_->family_name : "";
}

// Loads one glyph into the face's slot and renders it, heavier by `embolden_` where asked.
bool SizedFont::Render(char32_t c) {
  if (FT_Load_Char(face_, c, load_flags_) != 0) return false;
  FT_GlyphSlot slot = face_->glyph;
  if (embolden_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&slot->outline, embolden_);
  return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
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
  if (!Render(c)) return g;
  FT_GlyphSlot slot = face_->glyph;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return g;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bitmap.width);
  g.height = static_cast<int>(bitmap.rows);
  CopyCoverage(bitmap, g);
  return g;
}

FontEngine::FontEngine(FontFolders folders) : folders_(std::move(folders)) {}

FontEngine::~FontEngine() {
  fonts_.clear();  // the faces go before their library
  if (library_) FT_Done_FreeType(library_);
}

SizedFont& FontEngine::Get(const FontKey& key) {
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return *found->second;
  return *fonts_.emplace(key, Open(key)).first->second;
}

// The files to try for a key, best first; DejaVu Sans comes last for every key.
std::vector<std::filesystem::path> FontEngine::FilesFor(const FontKey& key) const {
  std::vector<std::filesystem::path> files;
  if (key.family == FontFamily::Device)
    files.push_back(folders_.tahoma / (key.bold ? "tahomabd.ttf" : "tahoma.ttf"));
  files.push_back(folders_.dejavu / DejaVuFile(key));
  files.push_back(folders_.dejavu / "DejaVuSans.ttf");
  return files;
}

// The first of the key's files that FreeType reads; null when none is.
FT_Face FontEngine::OpenFace(const FontKey& key) {
  if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  if (!library_) return nullptr;
  std::vector<std::filesystem::path> files = FilesFor(key);
  for (const std::filesystem::path& file : files) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), 0, &face) == 0) return face;
    if (key.family == FontFamily::Device && file == files.front()) SayTahomaIsMissing(file);
  }
  return nullptr;
}

std::unique_ptr<SizedFont> FontEngine::Open(const FontKey& key) {
  auto font = std::make_unique<SizedFont>();
  FT_Face face = OpenFace(key);
  auto [ascender, descender] = CellPerEm(face);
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
  // fonts-wine's bold Tahoma carries the regular face's bitmaps at some sizes, and its strokes
  // are little heavier than the regular face's: bold text is drawn from outlines made heavier
  // in place, its advances kept (slanted text is drawn from outlines too).
  bool slanted = face && SlantUnlessItalic(face, key.italic);
  if (slanted || key.bold) font->load_flags_ = FT_LOAD_NO_BITMAP;
  font->face_ = face;
  if (key.bold && font->family_name() == "Tahoma") font->embolden_ = em * 64 / kBoldStroke;
  font->metrics_.average_width = font->Advance(U'x');
  return font;
}

}  // namespace gdi
