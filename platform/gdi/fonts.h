// Fonts: FreeType rendering of Debian's font files into glyph coverage, cached per face and
// size. The device's own face, Tahoma (what an empty face name, "System" and "Tahoma" get), is
// the metric-compatible Tahoma of Debian's fonts-wine: crisp one-bit glyphs at the small sizes
// its file holds them for, anti-aliased outlines otherwise; it has no italic file, so its
// italic is the upright face slanted. The DejaVu faces (anti-aliased) stand for every other
// name: serif, monospaced and other sans faces. Line heights follow each face's Windows ascent
// and descent. The stand-in ignores lfWidth and lfEscapement.
#pragma once
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <windows.h>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace gdi {

// The largest em, in pixels, that a font is made at.
inline constexpr int kLargestEm = 256;

// Device: Tahoma; the others are DejaVu's.
enum class FontFamily : uint8_t { Device, Sans, Serif, Mono };

struct FontKey {
  FontFamily family = FontFamily::Device;
  bool bold = false;
  bool italic = false;
  // lfHeight: negative is the character (em) height, positive the cell height, in pixels.
  int height = -12;
  auto operator<=>(const FontKey&) const = default;
};

// The description a LOGFONTW gives; height 0 asks for the default size. A face the device knows
// by name is that face; an empty or unknown name takes its family from lfPitchAndFamily, where
// an empty name with no serif or fixed pitch asked is the device's own face.
FontKey KeyFor(const LOGFONTW& font);

// Where the font files are: the DejaVu folder and the folder holding tahoma.ttf and
// tahomabd.ttf.
struct FontFolders {
  std::filesystem::path dejavu;
  std::filesystem::path tahoma;
};
// Where Debian installs them: the folders every device reads.
FontFolders DeviceFontFolders();

struct FontMetrics {
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below it
  int height = 0;   // the cell: ascent + descent, one line of text
  int average_width = 0;
};

struct Glyph {
  int advance = 0;
  int left = 0;  // the coverage's left edge, from the pen position
  int top = 0;   // its top edge, above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width x height, rows top first
};

// One face at one size.
class SizedFont {
 public:
  ~SizedFont();
  const FontMetrics& metrics() const { return metrics_; }
  const Glyph& glyph(char32_t c);
  int Advance(char32_t c) { return glyph(c).advance; }
  // The family name the font file gives ("Tahoma", "DejaVu Sans"); empty without a file.
  std::string family_name() const;

 private:
  friend class FontEngine;
  bool Render(char32_t c);

  FT_FaceRec_* face_ = nullptr;  // null when the font file could not be read
  int em_ = 12;
  int32_t load_flags_ = 0;  // FreeType's load flags for every glyph
  long embolden_ = 0;       // how much heavier each outline is drawn, in 1/64 pixel
  FontMetrics metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontEngine {
 public:
  explicit FontEngine(FontFolders folders);
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // Never fails: a missing Tahoma file gives DejaVu Sans (said once on stderr); a face with no
  // file at all measures every character as half an em and draws nothing.
  SizedFont& Get(const FontKey& key);

 private:
  std::unique_ptr<SizedFont> Open(const FontKey& key);

  std::vector<std::filesystem::path> FilesFor(const FontKey& key) const;
  FT_FaceRec_* OpenFace(const FontKey& key);

  FontFolders folders_;
  FT_LibraryRec_* library_ = nullptr;
  std::map<FontKey, std::unique_ptr<SizedFont>> fonts_;
};

}  // namespace gdi
