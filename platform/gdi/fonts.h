// Fonts: FreeType rendering of Debian's DejaVu faces into anti-aliased glyph coverage, cached
// per face and size. Every family, weight and slant a program asks for maps onto one of the
// DejaVu files; the stand-in ignores lfWidth, lfEscapement and the face name.
#pragma once
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <windows.h>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace gdi {

enum class FontFamily : uint8_t { Sans, Serif, Mono };

struct FontKey {
  FontFamily family = FontFamily::Sans;
  bool bold = false;
  bool italic = false;
  // lfHeight: negative is the character (em) height, positive the cell height, in pixels.
  int height = -12;
  auto operator<=>(const FontKey&) const = default;
};

// The description a LOGFONTW gives; height 0 asks for the default size.
FontKey KeyFor(const LOGFONTW& font);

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

 private:
  friend class FontEngine;
  FT_FaceRec_* face_ = nullptr;  // null when the font file could not be read
  int em_ = 12;
  FontMetrics metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontEngine {
 public:
  explicit FontEngine(std::filesystem::path folder);
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // Never fails: a face whose file is missing measures every character as half an em and
  // draws nothing.
  SizedFont& Get(const FontKey& key);

 private:
  std::unique_ptr<SizedFont> Open(const FontKey& key);

  std::filesystem::path folder_;
  FT_LibraryRec_* library_ = nullptr;
  std::map<FontKey, std::unique_ptr<SizedFont>> fonts_;
};

}  // namespace gdi
