// The device's faces: which file a font description gets, and what that file gives.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "gdi/fonts.h"
#include "gdi_fixture.h"

namespace {

using gdi::FontFamily;

LOGFONTW FaceDescription(const std::u16string& face, BYTE pitch_and_family = 0) {
  LOGFONTW font{};
  font.lfHeight = -11;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  font.lfPitchAndFamily = pitch_and_family;
  return font;
}

TEST(FontKeyTest, FaceNameAndPitchChooseTheFamily) {
  struct Case {
    const char16_t* face;
    BYTE pitch_and_family;
    FontFamily family;
  };
  const Case cases[] = {
      // No name: the device's own face unless a serif or fixed pitch is asked for.
      {u"", 0, FontFamily::Device},
      {u"", VARIABLE_PITCH | FF_SWISS, FontFamily::Device},
      {u"", FF_ROMAN, FontFamily::Serif},
      {u"", FF_MODERN, FontFamily::Mono},
      {u"", FIXED_PITCH, FontFamily::Mono},
      // The device's names for its face, in any case; the name wins over the family.
      {u"System", 0, FontFamily::Device},
      {u"tahoma", FF_ROMAN, FontFamily::Device},
      {u"TAHOMA", FIXED_PITCH, FontFamily::Device},
      // Other names: known ones by name, unknown ones by family, else a sans serif.
      {u"Courier New", FF_SWISS, FontFamily::Mono},
      {u"Times New Roman", 0, FontFamily::Serif},
      {u"DejaVu Sans", 0, FontFamily::Sans},
      {u"Arial", FF_SWISS, FontFamily::Sans},
      {u"Bookface", FF_ROMAN, FontFamily::Serif},
      {u"Typewriter", FIXED_PITCH, FontFamily::Mono},
      {u"Tahoma Narrow", 0, FontFamily::Sans},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)));
    EXPECT_EQ(gdi::KeyFor(FaceDescription(c.face, c.pitch_and_family)).family, c.family);
  }
}

gdi::FontKey EngineKey(FontFamily family, int height = -11, bool bold = false,
                       bool italic = false) {
  gdi::FontKey key;
  key.family = family;
  key.height = height;
  key.bold = bold;
  key.italic = italic;
  return key;
}

int AdvanceSum(gdi::SizedFont& font, std::u16string_view text) {
  int width = 0;
  for (char16_t c : text) width += font.Advance(c);
  return width;
}

int InkOf(gdi::SizedFont& font, char32_t c) {
  const std::vector<uint8_t>& coverage = font.glyph(c).coverage;
  return std::accumulate(coverage.begin(), coverage.end(), 0);
}

TEST(FontEngineTest, DeviceFaceIsTahomaInEveryWeightAndSlant) {
  gdi::FontEngine engine(gdi::DeviceFontFolders());
  for (bool bold : {false, true})
    for (bool italic : {false, true}) {
      SCOPED_TRACE(bold * 2 + italic);
      EXPECT_EQ(engine.Get(EngineKey(FontFamily::Device, -11, bold, italic)).family_name(),
                "Tahoma");
    }
  EXPECT_EQ(engine.Get(EngineKey(FontFamily::Sans)).family_name(), "DejaVu Sans");
  EXPECT_EQ(engine.Get(EngineKey(FontFamily::Serif)).family_name(), "DejaVu Serif");
  EXPECT_EQ(engine.Get(EngineKey(FontFamily::Mono)).family_name(), "DejaVu Sans Mono");
  // Tahoma is the narrower face: the text that DejaVu Sans crowded fits.
  gdi::SizedFont& tahoma = engine.Get(EngineKey(FontFamily::Device));
  gdi::SizedFont& dejavu = engine.Get(EngineKey(FontFamily::Sans));
  EXPECT_LT(AdvanceSum(tahoma, u"120 Refresh rate"), AdvanceSum(dejavu, u"120 Refresh rate"));
  EXPECT_LT(tahoma.metrics().average_width, dejavu.metrics().average_width);
}

TEST(FontEngineTest, TahomaBoldIsHeavierAndItsItalicLeans) {
  gdi::FontEngine engine(gdi::DeviceFontFolders());
  // At each size the bold strokes carry more ink than the regular ones.
  for (int height : {-11, -12, -13, -15, -20}) {
    SCOPED_TRACE(height);
    gdi::SizedFont& regular = engine.Get(EngineKey(FontFamily::Device, height));
    gdi::SizedFont& bold = engine.Get(EngineKey(FontFamily::Device, height, true));
    EXPECT_GT(InkOf(bold, U'o') * 10, InkOf(regular, U'o') * 13);
    EXPECT_GT(AdvanceSum(bold, u"Velloran"), AdvanceSum(regular, u"Velloran"));
  }
  // The slanted 'l' spans more columns than the upright one, in the same advance.
  gdi::SizedFont& upright = engine.Get(EngineKey(FontFamily::Device, -20));
  gdi::SizedFont& italic = engine.Get(EngineKey(FontFamily::Device, -20, false, true));
  EXPECT_GT(italic.glyph(U'l').width, upright.glyph(U'l').width + 2);
  EXPECT_EQ(italic.Advance(U'l'), upright.Advance(U'l'));
}

TEST(FontEngineTest, MissingTahomaFallsBackToDejaVuSansSayingSoOnce) {
  gdi::FontFolders folders = gdi::DeviceFontFolders();
  folders.tahoma = "/nonexistent/fonts";
  testing::internal::CaptureStderr();
  for (int engines = 0; engines < 2; ++engines) {
    gdi::FontEngine engine(folders);
    for (int height : {-11, -12, 16}) {
      gdi::SizedFont& device = engine.Get(EngineKey(FontFamily::Device, height));
      gdi::SizedFont& sans = engine.Get(EngineKey(FontFamily::Sans, height));
      EXPECT_EQ(device.family_name(), "DejaVu Sans");
      EXPECT_EQ(AdvanceSum(device, u"120"), AdvanceSum(sans, u"120"));
      EXPECT_EQ(device.metrics().height, sans.metrics().height);
    }
    EXPECT_EQ(engine.Get(EngineKey(FontFamily::Device, -11, true)).family_name(), "DejaVu Sans");
  }
  std::string said = testing::internal::GetCapturedStderr();
  // Once a process: an earlier test of this one may already have said it.
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1);
}

class DeviceFontTest : public GdiTest {};

// What the program gets when it names no face is what the engine's Tahoma measures.
TEST_F(DeviceFontTest, FontWithoutAFaceNameMeasuresAsTahoma) {
  gdi::FontEngine engine(gdi::DeviceFontFolders());
  HDC dc = GetDC(nullptr);
  for (const char16_t* face : {u"", u"System", u"Tahoma"}) {
    LOGFONTW description = FaceDescription(face, VARIABLE_PITCH | FF_SWISS);
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, u"Refresh rate 120", 16, &size);
    gdi::SizedFont& tahoma = engine.Get(EngineKey(FontFamily::Device));
    EXPECT_EQ(size.cx, AdvanceSum(tahoma, u"Refresh rate 120"));
    EXPECT_EQ(size.cy, tahoma.metrics().height);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  ReleaseDC(nullptr, dc);
}

}  // namespace
