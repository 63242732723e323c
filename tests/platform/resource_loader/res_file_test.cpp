// The .res index, on the program's own compiled resources and on corrupt files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "res_builder.h"
#include "resource_loader/res_file.h"
#include "resource_loader/string_table.h"

namespace {

using res::ResId;
using res::ResIndex;
using restest::Dword;
using restest::Word;

// The bytes are static because the data spans of the index's entries point into them and must stay
// valid for every test.
const ResIndex& ProgramIndex() {
  static const std::vector<uint8_t> bytes = restest::VelloranRes();
  static const std::optional<ResIndex> index = ResIndex::Build(bytes);
  EXPECT_TRUE(index.has_value());
  return *index;
}

// On a missing resource the failure is recorded and an empty span returned, so callers reading it
// see size 0.
std::span<const uint8_t> Data(uint16_t type, uint16_t name) {
  const res::ResEntry* entry = ProgramIndex().Find(ResId::Ordinal(type), ResId::Ordinal(name));
  EXPECT_NE(entry, nullptr) << "type " << type << " name " << name;
  return entry ? entry->data : std::span<const uint8_t>();
}

TEST(ResFile, IndexesEveryResourceOfTheProgram) {
  // RT_STRING names are bundle numbers, string id / 16 + 1: 40022 lies in bundle 2502 and 40065 in
  // bundle 2505.
  const struct {
    uint16_t type;
    std::vector<uint16_t> names;
  } cases[] = {
      {10, {102}},                     // RT_RCDATA: the menu-bar description
      {4, {102}},                      // RT_MENU
      {5, {103, 107, 153, 172, 177}},  // RT_DIALOG
      {14,
       {110, 144, 145, 146, 147, 148, 155, 156, 157, 158, 159, 160, 161, 174, 180, 181, 182,
        183}},                                // RT_GROUP_ICON
      {2, {150, 175, 176, 184, 185}},         // RT_BITMAP
      {6, {40022 / 16 + 1, 40065 / 16 + 1}},  // RT_STRING bundles
      {16, {1}},                              // RT_VERSION
  };
  for (const auto& c : cases) {
    for (uint16_t name : c.names) {
      SCOPED_TRACE("type " + std::to_string(c.type) + " name " + std::to_string(name));
      EXPECT_NE(ProgramIndex().Find(ResId::Ordinal(c.type), ResId::Ordinal(name)), nullptr);
    }
  }
}

TEST(ResFile, MenuBarDescriptionIsTheShellsButtonWords) {
  // Two header words (menu 102, 8 buttons), then 8 rows of 7 words: 58 words, 116 bytes.
  const std::vector<uint16_t> expected = {
      102,    8,                                  //
      0xFFFE, 40017, 4, 0x18, 40065,  0, 0,       // View
      0xFFFE, 40082, 4, 0x18, 40022,  0, 1,       // Tools
      0,      40076, 4, 0x10, 0,      0, 0xFFFF,  // pane buttons 1 to 6
      1,      40077, 4, 0x10, 0,      0, 0xFFFF,  //
      2,      40078, 4, 0x10, 0xF96C, 0, 0xFFFF,  //
      3,      40079, 4, 0x10, 0xF96C, 0, 0xFFFF,  //
      4,      40080, 4, 0x10, 0,      0, 0xFFFF,  //
      5,      40081, 4, 0x10, 0,      0, 0xFFFF,
  };
  const std::span<const uint8_t> data = Data(10, 102);
  std::vector<uint16_t> words;
  // The condition stops before an odd last byte; the size check below would then fail.
  for (size_t i = 0; i + 1 < data.size(); i += 2) words.push_back(Word(data.data() + i));
  EXPECT_EQ(data.size(), expected.size() * 2);
  EXPECT_EQ(words, expected);
}

// --- Dialog templates ---------------------------------------------------------------------

struct Control {
  uint16_t id;
  std::u16string cls;
  uint32_t style;
  // Defaulted equality lets EXPECT_EQ compare whole vectors of controls.
  bool operator==(const Control&) const = default;
};

// Only the fields the test compares are kept; menu, class and caption are read and dropped.
struct Dialog {
  uint32_t style = 0, ex_style = 0;
  int16_t cx = 0, cy = 0;
  uint16_t points = 0;
  std::u16string face;
  std::vector<Control> controls;
};

// Reads a sz_Or_Ord field: 0 (none), 0xFFFF + ordinal, or a string. Ordinals of the predefined
// classes are given their names.
std::u16string ReadField(const uint8_t*& p) {
  // 0xFFFF marks an ordinal; a lone 0 word is read as an empty string by the loop below.
  if (Word(p) == 0xFFFF) {
    const uint16_t ordinal = Word(p + 2);
    p += 4;
    switch (ordinal) {
      case 0x80: return u"Button";
      case 0x81: return u"Edit";
      case 0x82: return u"Static";
      default: {
        // Other ordinals become "#" and their decimal value, so 0x83 reads as "#131".
        std::u16string text = u"#";
        for (char c : std::to_string(ordinal)) text.push_back(static_cast<char16_t>(c));
        return text;
      }
    }
  }
  std::u16string text;
  // Text runs up to a zero word, which is skipped after the loop.
  for (; Word(p) != 0; p += 2) text.push_back(Word(p));
  p += 2;
  return text;
}

Dialog ReadDialog(std::span<const uint8_t> data) {
  const uint8_t* begin = data.data();
  const uint8_t* p = begin;
  Dialog d;
  // The fixed header is 18 bytes: style at 0, extended style at 4, control count at 8, x and y at
  // 10 and 12, cx at 14, cy at 16.
  d.style = Dword(p);
  d.ex_style = Dword(p + 4);
  const uint16_t count = Word(p + 8);
  d.cx = static_cast<int16_t>(Word(p + 14));
  d.cy = static_cast<int16_t>(Word(p + 16));
  p += 18;
  ReadField(p);  // menu
  ReadField(p);  // class
  ReadField(p);  // caption
  // DS_SETFONT: only then do a point size and a face name follow the caption.
  if (d.style & 0x40) {
    d.points = Word(p);
    p += 2;
    d.face = ReadField(p);
  }
  for (uint16_t i = 0; i < count; ++i) {
    // Each control starts on a 4-byte boundary counted from the template's start: at offset 42,
    // (42 + 3) & ~3 gives 44.
    p = begin + ((p - begin + 3) & ~3);
    Control c;
    // A control's fixed part is 18 bytes: style at 0, extended style at 4, position and size at 8
    // to 15, id at 16.
    c.style = Dword(p);
    c.id = Word(p + 16);
    p += 18;
    c.cls = ReadField(p);
    ReadField(p);  // text
    // The creation-data word gives the count of extra bytes; both it and those bytes are skipped.
    p += 2 + Word(p);
    d.controls.push_back(c);
  }
  // Parsing must not have run past the resource's size.
  EXPECT_LE(p - begin, static_cast<ptrdiff_t>(data.size()));
  return d;
}

TEST(ResFile, DialogTemplatesHaveTheirStylesSizesAndControls) {
  // Unnamed labels carry 0xFFFF as their id.
  const uint16_t kNone = 0xFFFF;
  const std::u16string kUpDown = u"msctls_updown32";
  const struct {
    uint16_t id;
    uint32_t style, ex_style;
    int16_t cx, cy;
    std::vector<Control> controls;
  } cases[] = {
      {103,
       0x90000040,
       0x80000000,
       135,
       122,
       {{1007, u"Static", 0x50020001},
        {kNone, u"Static", 0x50000003},
        {1015, u"Static", 0x50020002},
        {1143, u"Static", 0x50020102}}},
      {107,
       0x90000040,
       0,
       136,
       145,
       {{1007, u"Static", 0x50020001},
        {kNone, u"Static", 0x50020000},
        {1034, u"Edit", 0x50812001},
        {1024, kUpDown, 0x50000036},
        {kNone, u"Static", 0x50020000},
        {1003, u"Button", 0x50010003},
        {1004, u"Button", 0x50010003},
        {1005, u"Button", 0x50010003},
        {1006, u"Button", 0x50010003},
        {1008, u"Button", 0x50010003},
        {1009, u"Button", 0x50010003},
        {1010, u"Button", 0x50010003},
        {1011, u"Button", 0x50010003}}},
      {153, 0x80000040, 0, 119, 23, {}},
      {172,
       0x90000040,
       0,
       138,
       132,
       {{1135, u"Button", 0x50010001},
        {1035, u"Edit", 0x50812001},
        {1024, kUpDown, 0x50000036},
        {kNone, u"Static", 0x50020000},
        {1007, u"Static", 0x50020001},
        {kNone, u"Static", 0x50020000},
        {kNone, u"Static", 0x50020000},
        {1037, u"Edit", 0x50810000}}},
      {177,
       0x90000040,
       0,
       137,
       113,
       {{1139, u"Static", 0x50020002},
        {1140, u"Static", 0x50020002},
        {1137, u"Edit", 0x50810080},
        {1138, u"Edit", 0x50810080},
        {1141, u"Button", 0x50010000},
        {1142, u"Button", 0x5000000B},
        {1143, u"Button", 0x5000000B},
        {1136, u"SysListView32", 0x5001C085}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.id));
    const Dialog d = ReadDialog(Data(5, c.id));
    EXPECT_EQ(d.style, c.style);
    EXPECT_EQ(d.ex_style, c.ex_style);
    EXPECT_EQ(d.cx, c.cx);
    EXPECT_EQ(d.cy, c.cy);
    // Every template sets DS_SETFONT with 8-point "System".
    EXPECT_EQ(d.points, 8);
    EXPECT_EQ(d.face, u"System");
    EXPECT_EQ(d.controls, c.controls);
  }
}

// --- Menu and strings ---------------------------------------------------------------------

// Flattens a menu resource: "View{", "-", "40066 Add New Pane", ..., "}".
std::vector<std::string> ReadMenu(std::span<const uint8_t> data) {
  std::vector<std::string> out;
  const uint8_t* p = data.data() + 4;  // version and header size, both 0
  const uint8_t* end = data.data() + data.size();
  // A stack with one entry per open level, true when that level's popup was itself the last item
  // of its parent; the bottom entry is a sentinel that keeps the stack from emptying.
  std::vector<bool> last_at_level = {false};
  while (p < end) {
    const uint16_t flags = Word(p);
    p += 2;
    uint16_t id = 0;
    // 0x10 is MF_POPUP: popups carry no id, only text.
    if (!(flags & 0x10)) {
      id = Word(p);
      p += 2;
    }
    std::string text;
    for (; Word(p) != 0; p += 2) text.push_back(static_cast<char>(Word(p)));
    p += 2;
    if (flags & 0x10) {
      out.push_back(text + "{");
      last_at_level.push_back((flags & 0x80) != 0);
      continue;
    }
    // A separator is an item with id 0 and empty text.
    out.push_back(id == 0 && text.empty() ? "-" : std::to_string(id) + " " + text);
    // 0x80 is MF_END, closing the current popup; if that popup was the last of its parent, the
    // parent closes too. For Tools, the last top-level popup, Exit's end flag pops the true pushed
    // for Tools and leaves the sentinel.
    if (flags & 0x80) {
      out.push_back("}");
      last_at_level.pop_back();
      while (last_at_level.size() > 1 && last_at_level.back()) {
        out.push_back("}");
        last_at_level.pop_back();
      }
    }
  }
  return out;
}

TEST(ResFile, MenuHoldsTheViewAndToolsDropDowns) {
  const std::vector<std::string> expected = {
      "View{",
      "-",
      "40066 Add New Pane",
      "40017 Settings",
      "-",
      "40004 About",
      "}",
      "Tools{",
      "40045 Power Off",
      "40046 Display Off",
      "40039 Soft Reset",
      "40048 Stop All",
      "-",
      "40023 Exit",
      "}",
  };
  EXPECT_EQ(ReadMenu(Data(4, 102)), expected);
}

TEST(ResFile, StringsAreFoundInTheirBundleOfSixteen) {
  const struct {
    unsigned id;
    std::u16string text;  // empty: no such string
  } cases[] = {{40022, u"Tools"}, {40064, u"Menu"}, {40065, u"View"}, {40066, u""}, {40079, u""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::span<const uint8_t> bundle = Data(6, res::StringBundleId(c.id));
    const std::optional<res::StringPlace> place =
        res::FindStringInBundle(bundle, res::StringBundleSlot(c.id));
    ASSERT_EQ(place.has_value(), !c.text.empty());
    if (!place) continue;
    // The length counts UTF-16 units and the offset is in bytes from the bundle's start, hence
    // length * 2 bytes copied.
    std::u16string text(place->length, u'\0');
    std::memcpy(text.data(), bundle.data() + place->offset, place->length * 2);
    EXPECT_EQ(text, c.text);
  }
  // A bundle cut short ends the search instead of reading past it.
  const std::span<const uint8_t> bundle = Data(6, res::StringBundleId(40065));
  EXPECT_FALSE(res::FindStringInBundle(bundle.first(8), 1));
  // There is no slot 16, since a bundle holds sixteen strings.
  EXPECT_FALSE(res::FindStringInBundle(bundle, 16));
}

// --- Names and corrupt files ---------------------------------------------------------------

TEST(ResFile, NamesMatchByNumberOrByTextWithoutRegardToCase) {
  restest::ResBuilder builder;
  builder.Add(std::u16string(u"PICTURE"), std::u16string(u"LOGO"), {1, 2, 3});
  builder.Add(uint16_t{10}, uint16_t{102}, {4, 5});
  const std::optional<ResIndex> index = ResIndex::Build(builder.bytes());
  ASSERT_TRUE(index);
  // The builder's opening entry is not indexed: two Add calls give two entries.
  ASSERT_EQ(index->entries().size(), 2u);

  auto find = [&](LPCWSTR type, LPCWSTR name) {
    // Dereferences the FromApi result, so only ids it accepts are passed.
    return index->Find(*ResId::FromApi(type), *ResId::FromApi(name));
  };
  ASSERT_NE(find(u"picture", u"Logo"), nullptr);
  EXPECT_EQ(find(u"picture", u"Logo")->data.size(), 3u);
  // "#102" parses as the ordinal 102, matching the entry added by number.
  EXPECT_NE(find(MAKEINTRESOURCE(10), u"#102"), nullptr);
  EXPECT_NE(find(u"#10", MAKEINTRESOURCE(102)), nullptr);
  EXPECT_EQ(find(u"PICTURE", u"LOGO2"), nullptr);
  EXPECT_EQ(find(u"10", MAKEINTRESOURCE(102)), nullptr);  // a name, not the number
  // A null type or name gives no id at all.
  EXPECT_FALSE(ResId::FromApi(nullptr));
}

TEST(ResFile, CorruptFilesAreRefused) {
  // Its bytes: the opening entry at 0 to 31, then the second entry's data size at 32 and header
  // size at 36.
  const std::vector<uint8_t> good =
      restest::ResBuilder().Add(uint16_t{10}, uint16_t{1}, {7}).bytes();
  auto with = [&](size_t offset, uint32_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 2] = static_cast<uint8_t>(value >> 16);
    bytes[offset + 3] = static_cast<uint8_t>(value >> 24);
    return bytes;
  };
  // After the opening entry: data size 0, header size 12, then "AB" with no zero word before the
  // file ends.
  std::vector<uint8_t> unterminated_name = restest::ResBuilder().bytes();
  restest::ResBuilder::Put32(unterminated_name, 0);
  restest::ResBuilder::Put32(unterminated_name, 12);
  restest::ResBuilder::Put16(unterminated_name, 'A');
  restest::ResBuilder::Put16(unterminated_name, 'B');

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
      {"no opening empty entry", std::vector<uint8_t>(good.begin() + 32, good.end())},
      {"opening entry with data", with(0, 4)},
      {"header size below its fields", with(36, 8)},
      {"header size past the end", with(36, 0x7FFFFFFF)},
      {"data size past the end", with(32, 1000)},
      {"data size wrapping around", with(32, 0xFFFFFFFF)},
      {"name without terminator", unterminated_name},
      {"garbage", std::vector<uint8_t>(256, 0xA5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must make the whole build fail, not yield a partial index.
    EXPECT_FALSE(ResIndex::Build(c.bytes));
  }
  EXPECT_TRUE(ResIndex::Build(good));
}

TEST(ResFile, TruncatedFileKeepsOnlyWholeEntries) {
  const std::vector<uint8_t> full = restest::VelloranRes();
  const std::optional<ResIndex> whole = ResIndex::Build(full);
  ASSERT_TRUE(whole);
  // Cuts everywhere in the first entries, and around the start and end of every entry.
  std::vector<size_t> lengths;
  for (size_t length = 0; length < 256; ++length) lengths.push_back(length);
  for (const res::ResEntry& entry : whole->entries()) {
    const size_t data_start = static_cast<size_t>(entry.data.data() - full.data());
    // For the program's entries, whose type and name are both ordinals, data_start - 24 is where
    // the type id begins; each mark is probed 4 bytes on either side.
    for (size_t mark : {data_start - 24, data_start, data_start + entry.data.size()})
      for (size_t length = mark - 4; length <= mark + 4; ++length)
        if (length < full.size()) lengths.push_back(length);
  }
  for (size_t length : lengths) {
    // A copy of exactly that length, so that the address checker sees any read past its end.
    const std::vector<uint8_t> cut(full.begin(), full.begin() + length);
    const std::optional<ResIndex> index = ResIndex::Build(cut);
    // A cut may also refuse the file as a whole; only an index that is built is checked.
    if (!index) continue;
    size_t whole_entries = 0;
    for (const res::ResEntry& entry : whole->entries())
      if (static_cast<size_t>(entry.data.data() + entry.data.size() - full.data()) <= length)
        ++whole_entries;
    ASSERT_EQ(index->entries().size(), whole_entries) << "cut at " << length;
  }
}

}  // namespace
