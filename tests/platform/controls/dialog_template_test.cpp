/*
 * Checks controls::ParseDialogTemplate on templates made with TemplateBuilder: a full template is
 * read back field by field, every template from a list of cut or spoiled ones must give no result,
 * and custom creation data is kept with its leading size word. It also checks DialogBaseUnits for
 * two screen sizes and the rounding of DialogUnitsToPixels. Each spoiled case starts from
 * ValidTemplate or a minimal builder, so it differs from an accepted template only where it is
 * spoiled; the last check of MalformedTemplatesAreRefused confirms that ValidTemplate itself
 * parses.
 */
#include <gtest/gtest.h>

#include <functional>

#include "controls/dialog.h"
#include "controls/dialog_template.h"
#include "template_builder.h"

namespace {

using controls::ParseDialogTemplate;

TEST(DialogTemplate, ReadsTheDialogAndItsItems) {
  // After the title come the font face and point size, then x and y, read back as 3 and 4.
  TemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 136, 145, u"Settings", u"Tahoma", 9, 3, 4);
  // The class atom 0x0081 is read back as "EDIT".
  t.Item(0x0081, u"", 1034, WS_CHILD | ES_NUMBER | WS_TABSTOP, 57, 24, 22, 12)
      .NamedItem(u"msctls_updown32", u"", 1024, WS_CHILD, 120, 22, 11, 14)
      .IconItem(110, 0xFFFF, 16, 18);
  std::optional<controls::DialogTemplate> parsed = ParseDialogTemplate(t.bytes());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | DS_SETFONT));
  EXPECT_EQ(parsed->x, 3);
  EXPECT_EQ(parsed->y, 4);
  EXPECT_EQ(parsed->cx, 136);
  EXPECT_EQ(parsed->cy, 145);
  EXPECT_EQ(parsed->title, u"Settings");
  EXPECT_EQ(parsed->point_size, 9);
  EXPECT_EQ(parsed->face, u"Tahoma");
  ASSERT_EQ(parsed->items.size(), 3u);
  EXPECT_EQ(parsed->items[0].class_name, u"EDIT");
  EXPECT_EQ(parsed->items[0].id, 1034);
  EXPECT_EQ(parsed->items[0].x, 57);
  EXPECT_EQ(parsed->items[0].cy, 12);
  EXPECT_EQ(parsed->items[1].class_name, u"msctls_updown32");
  EXPECT_EQ(parsed->items[2].class_name, u"STATIC");
  ASSERT_TRUE(parsed->items[2].title_ordinal);
  EXPECT_EQ(*parsed->items[2].title_ordinal, 110);
}

// It ends with the item's two-byte creation data size word, which creation_size and the creation
// data test overwrite.
std::vector<uint8_t> ValidTemplate() {
  TemplateBuilder t(WS_POPUP | DS_SETFONT, 100, 50, u"Title");
  t.Item(0x0080, u"OK", IDOK, WS_CHILD, 5, 5, 40, 12);
  return t.bytes();
}

struct MalformedTemplate {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
};

// A valid template cut or spoiled in each of the ways a reader must not follow.
std::vector<MalformedTemplate> MalformedTemplates() {
  auto cut = [](size_t size) {
    return [size] {
      auto b = ValidTemplate();
      b.resize(size);
      return b;
    };
  };
  auto creation_size = [](uint8_t size) {
    return [size] {
      auto b = ValidTemplate();
      // Sets the low byte of the size word, as the push of 6 and then 0 below shows.
      b[b.size() - 2] = size;
      return b;
    };
  };
  return {
      {"empty", [] { return std::vector<uint8_t>{}; }},
      {"header cut short", cut(10)},
      {"title without its end", cut(22)},
      {"item cut short",
       [] {
         auto b = ValidTemplate();
         // Three bytes off the end leave the last item unfinished.
         b.resize(b.size() - 3);
         return b;
       }},
      {"more items than bytes",
       [] {
         TemplateBuilder t(WS_POPUP, 100, 50);
         // Claims 65535 items while no item follows.
         t.SetCount(0xFFFF);
         return t.bytes();
       }},
      {"unknown class atom",
       [] {
         TemplateBuilder t(WS_POPUP, 100, 50);
         t.Item(0x0099, u"?", 1, WS_CHILD, 0, 0, 10, 10);
         return t.bytes();
       }},
      {"creation data of one byte", creation_size(1)},
      {"creation data past the end", creation_size(40)},
      {"control without a class",
       [] {
         TemplateBuilder t(WS_POPUP, 100, 50);
         // An item whose class name is empty.
         t.NamedItem(u"", u"x", 1, WS_CHILD, 0, 0, 10, 10);
         return t.bytes();
       }},
  };
}

TEST(DialogTemplate, MalformedTemplatesAreRefused) {
  for (const MalformedTemplate& c : MalformedTemplates()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = c.make();
    // The parser returns an optional that is empty when a template is refused.
    EXPECT_FALSE(ParseDialogTemplate(bytes));
  }
  EXPECT_TRUE(ParseDialogTemplate(ValidTemplate()));
}

TEST(DialogTemplate, CreationDataIsKeptWithItsSizeWord) {
  TemplateBuilder t(WS_POPUP, 100, 50);
  t.NamedItem(u"Custom", u"", 5, WS_CHILD, 0, 0, 10, 10);
  std::vector<uint8_t> bytes = t.bytes();
  // Replace the empty creation data with six bytes: the size word and four of data.
  bytes.pop_back();
  bytes.pop_back();
  // The size 6 counts the size word itself, so four data bytes follow.
  for (uint8_t b : {6, 0, 0xDE, 0xAD, 0xBE, 0xEF}) bytes.push_back(b);
  std::optional<controls::DialogTemplate> parsed = ParseDialogTemplate(bytes);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->items[0].creation_data.size(), 6u);
  EXPECT_EQ(parsed->items[0].creation_data[2], 0xDE);
}

TEST(DialogUnits, SystemFontBaseUnitsAndRounding) {
  controls::DialogTemplate system;
  system.style = DS_SETFONT;
  system.point_size = 8;
  system.face = u"System";
  // A 240 by 320 screen gives base units 7 and 13; doubling the screen to 480 by 640 doubles them
  // to 14 and 26.
  controls::BaseUnits base = controls::DialogBaseUnits(system, 240, 320);
  EXPECT_EQ(base.x, 7);
  EXPECT_EQ(base.y, 13);
  controls::BaseUnits vga = controls::DialogBaseUnits(system, 480, 640);
  EXPECT_EQ(vga.x, 14);
  EXPECT_EQ(vga.y, 26);
  // 136 × 7 / 4 = 238 exactly.
  EXPECT_EQ(controls::DialogUnitsToPixels(136, 7, 4), 238);
  EXPECT_EQ(controls::DialogUnitsToPixels(145, 13, 8), 236);  // 235.6
  EXPECT_EQ(controls::DialogUnitsToPixels(5, 7, 4), 9);       // 8.75
  // Negative values round away from zero like positive ones: -8.75 gives -9.
  EXPECT_EQ(controls::DialogUnitsToPixels(-5, 7, 4), -9);
}

}  // namespace
