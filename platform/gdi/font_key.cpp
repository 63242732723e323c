// From a LOGFONTW to the face, weight, slant and size the font engine draws.
#include <algorithm>
#include <string_view>

#include "gdi/fonts.h"
#include "kernel/text.h"

namespace gdi {

namespace {

constexpr int kDefaultHeight = -12;

struct NamedFace {
  std::u16string_view name;
  FontFamily family;
};

// The faces known by name. "System" is the device's name for its own face.
constexpr NamedFace kNamedFaces[] = {
    {u"Tahoma", FontFamily::Device},         {u"System", FontFamily::Device},
    {u"DejaVu Sans", FontFamily::Sans},      {u"DejaVu Serif", FontFamily::Serif},
    {u"DejaVu Sans Mono", FontFamily::Mono}, {u"Times New Roman", FontFamily::Serif},
    {u"Courier New", FontFamily::Mono},      {u"Courier", FontFamily::Mono},
};

// What lfPitchAndFamily asks for; a sans serif or no preference is `sans`.
FontFamily FamilyOfPitch(BYTE pitch_and_family, FontFamily sans) {
  int family = pitch_and_family & 0xF0;
  if (family == FF_ROMAN) return FontFamily::Serif;
  if (family == FF_MODERN || (pitch_and_family & 0x03) == FIXED_PITCH) return FontFamily::Mono;
  return sans;
}

FontFamily FamilyOf(const LOGFONTW& font) {
  const WCHAR* end = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0');
  std::u16string_view face(font.lfFaceName, static_cast<size_t>(end - font.lfFaceName));
  if (face.empty()) return FamilyOfPitch(font.lfPitchAndFamily, FontFamily::Device);
  for (const NamedFace& named : kNamedFaces)
    if (kernel::EqualsNoCase(face, named.name)) return named.family;
  return FamilyOfPitch(font.lfPitchAndFamily, FontFamily::Sans);
}

}  // namespace

FontKey KeyFor(const LOGFONTW& font) {
  FontKey key;
  key.family = FamilyOf(font);
  key.bold = font.lfWeight >= 600;
  key.italic = font.lfItalic != 0;
  key.height =
      font.lfHeight == 0 ? kDefaultHeight : std::clamp<int>(font.lfHeight, -kLargestEm, kLargestEm);
  return key;
}

}  // namespace gdi
