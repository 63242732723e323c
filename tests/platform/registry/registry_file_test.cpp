/*
 * Checks that the registry file keeps what the device wrote through the Windows-style calls. Most
 * tests take Contents(), Restart() the device on the same image and expect the same rows back.
 * Values of every shape, overwrites and deletions survive, and a long run of appended changes gets
 * rewritten whole through a temporary file. A file swapped on the host still gets the next change,
 * and a registry kept in memory never writes. Damaged or torn files load what they can, failed
 * writes leave the tree as it was and are reported once per cause, and the file's text and the
 * dump keep a fixed shape.
 */
#include "registry/registry_file.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "registry_fixture.h"

namespace {

// Drops the last UTF-16 unit, so the stored REG_SZ has no terminating NUL and the file must carry
// the data exactly as given.
std::vector<uint8_t> Units(std::u16string_view text) {  // UTF-16 bytes without terminator
  std::vector<uint8_t> bytes = TextBytes(text);
  bytes.resize(bytes.size() - 2);
  return bytes;
}

// Widens each char of the decimal text to char16_t, which is exact because to_string gives only
// ASCII digits and a minus sign.
std::u16string Number(int n) {
  std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// Each item is an edge the file must round-trip. These include quotes, backslashes and control
// characters in names, the empty name of the default value, a lone surrogate, an odd byte count,
// inner NULs, a 3-byte dword and type 11. Contents() compares type and raw bytes, so any
// normalising shows.
TEST_F(RegistryTest, EveryKindOfValueSurvivesARestart) {
  HKEY key = Create(u"SOFTWARE\\Odd \"Name\" [x]\\Ünïcødé 🙂");
  struct Item {
    const char16_t* name;
    DWORD type;
    std::vector<uint8_t> data;
  };
  const Item items[] = {
      {u"text", REG_SZ, TextBytes(u"plain")},
      {u"quotes \"and\" back\\slashes", REG_SZ, TextBytes(u"C:\\dir\\\"quoted\"\\")},
      {u"unicode", REG_SZ, TextBytes(u"Grüße 日本 🙂")},
      {u"lines", REG_SZ, TextBytes(u"one\r\ntwo\ttab")},
      {u"lone surrogate", REG_SZ, TextBytes(u"a\xD800z")},
      {u"unterminated", REG_SZ, Units(u"abc")},
      {u"odd size", REG_SZ, {0x41, 0x00, 0x42}},
      {u"inner nul", REG_SZ, {0x41, 0, 0, 0, 0x42, 0, 0, 0}},
      {u"", REG_SZ, TextBytes(u"the default")},
      {u"empty text", REG_SZ, TextBytes(u"")},
      {u"expand", REG_EXPAND_SZ, TextBytes(u"%windir%\\x")},
      {u"multi", REG_MULTI_SZ, {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0}},
      {u"binary", REG_BINARY, {0x00, 0xff, 0x10, 0x7f}},
      {u"no bytes", REG_BINARY, {}},
      {u"dword", REG_DWORD, {0x7c, 0x00, 0x00, 0x80}},
      {u"short dword", REG_DWORD, {1, 2, 3}},
      {u"none", REG_NONE, {9}},
      {u"qword", 11, {1, 2, 3, 4, 5, 6, 7, 8}},
      {u"name\nwith\x01controls", REG_DWORD, {1, 0, 0, 0}},
  };
  for (const Item& item : items)
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, item.name, item.type, item.data));
  RegCloseKey(Create(u"Empty\\Leaf"));
  auto before = Contents();

  Restart();
  EXPECT_EQ(before, Contents());
  RegCloseKey(key);
}

// Each value is set, overwritten or deleted before the restart, so reading the file must give the
// last state rather than the first, and deleting Gone must take its sub-key Deep with it.
TEST_F(RegistryTest, DeletionsAndOverwritesSurviveARestart) {
  HKEY key = Create(u"Test");
  SetDword(key, u"kept", 1);
  SetDword(key, u"changed", 1);
  SetDword(key, u"changed", 2);
  SetDword(key, u"deleted", 1);
  RegDeleteValueW(key, u"deleted");
  RegCloseKey(Create(u"Test\\Gone\\Deep"));
  RegDeleteKeyW(key, u"Gone");
  auto before = Contents();

  Restart();
  EXPECT_EQ(before, Contents());
  HKEY gone = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Test\\Gone", 0, 0, &gone));
  RegCloseKey(key);
}

// Each value holds 4,001 UTF-16 units plus a terminator, 8,004 bytes. The 120 sets therefore
// append about 960 KB of changes, while the registry holds only its 20 latest values, about 160
// KB. The flush ending each round is a commit point where the file can be rewritten whole.
TEST_F(RegistryTest, LongRunOfChangesRewritesTheFileWholeAndLeavesNoTemporaryFile) {
  HKEY key = Create(u"SOFTWARE\\Apps\\Brimwell Velloran");
  std::u16string long_title(4000, u'x');
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 20; ++i) {
      std::u16string name = u"LT0" + Number(i);
      std::u16string title = long_title + char16_t(u'a' + round);
      ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, name.c_str(), REG_SZ, TextBytes(title)));
    }
    ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(key));
  }
  auto before = Contents();
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
  // At a commit point, appended groups never grow the file past twice the registry plus a margin.
  size_t whole = reg::FormatRegistryFile(registry().tree()).size();
  // With whole about 160 KB the limit is about 384 KB, well under the 960 KB that appending every
  // change would leave, so the file must have been rewritten.
  EXPECT_LE(std::filesystem::file_size(file()), 2 * whole + 64 * 1024);

  Restart();
  EXPECT_EQ(before, Contents());
  RegCloseKey(key);
}

// Changes are appended through a descriptor kept open; a file put in its place on the host
// (here an identical copy, so that its size gives nothing away) must get the next change.
TEST_F(RegistryTest, ChangeAfterTheFileWasReplacedOnTheHostReachesTheNewFile) {
  HKEY key = Create(u"Test");
  SetDword(key, u"before", 1);
  std::filesystem::path copy = file().string() + ".copy";
  std::filesystem::copy_file(file(), copy);
  // The rename puts a different file at the same path; the value 'after' survives the restart only
  // if the registry's next append reaches the file now at that path.
  std::filesystem::rename(copy, file());
  SetDword(key, u"after", 2);
  auto before = Contents();

  Restart();
  EXPECT_EQ(before, Contents());
  RegCloseKey(key);
}

TEST_F(RegistryTest, ARegistryKeptInMemoryReadsTheFileAndNeverWritesIt) {
  HKEY stored = Create(u"Stored");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(stored, u"v", 1));
  RegCloseKey(stored);
  const auto written = Contents();
  write_through_ = false;
  Restart();
  EXPECT_EQ(written, Contents()) << "the file is read at boot";
  const std::string file_before = ReadFileText();

  HKEY key = Create(u"Stored");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"v", 2));
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"w", 3));
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, u"w"));
  RegCloseKey(Create(u"Made\\Below"));
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Made"));
  RegCloseKey(Create(u"Kept\\In\\Memory"));
  DWORD value = 0, size = sizeof value;
  ASSERT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(value, 2u) << "changes live in memory";
  RegCloseKey(key);
  EXPECT_EQ(ReadFileText(), file_before) << "and never reach the file";

  write_through_ = true;
  // The device kept in memory is dropped here, so the new one reads only what the file held before
  // write_through_ was turned off.
  Restart();
  EXPECT_EQ(written, Contents());
}

// Each broken line is skipped on its own: the value before any key line, the bad and nine-digit
// dwords, the unclosed string, the unknown escape, the bad hex digit and type, the garbage. After
// an unknown root or an unclosed key line, values go nowhere until the next good key line reopens
// Good.
TEST_F(RegistryTest, DamagedFileLoadsWhatItCan) {
  WriteFileText(
      "REGEDIT4\n"
      "\"orphan\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\Good]\n"
      "\"a\"=dword:0000002a\n"
      "\"bad dword\"=dword:xyz\n"
      "\"long dword\"=dword:123456789\n"
      "\"no closing quote\"=\"abc\n"
      "\"bad escape\"=\"a\\qb\"\n"
      "\"bad hex\"=hex:01,zz\n"
      "\"bad type\"=hex(g):01\n"
      "garbage line\n"
      "\"b\"=\"text\"\n"
      "[HKEY_NOWHERE\\Key]\n"
      "\"lost\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\Good\n"
      "\"lost too\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\Good]\n"
      "\"c\"=hex:01,02,\\\n"
      "  03\n"
      "\"d\"=dword:00000004");  // the last line of a hand-written file counts without its line end
  registry().Load();
  nlohmann::json dump = registry().Dump();
  EXPECT_EQ(1u, dump.size());
  nlohmann::json good = dump["HKEY_LOCAL_MACHINE\\Good"];
  EXPECT_EQ(42, good["a"]["data"]);
  EXPECT_EQ("text", good["b"]["data"]);
  EXPECT_EQ("010203", good["c"]["data"]);
  EXPECT_EQ(4, good["d"]["data"]);
  EXPECT_EQ(4u, good.size()) << good.dump();
}

TEST_F(RegistryTest, ChangeCutOffByACrashIsIgnored) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"a", 1));
  ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(key));
  RegCloseKey(key);
  std::string text = ReadFileText();
  // A change whose line end never reached the disk: hex data that looks whole but is not.
  WriteFileText(text + "[HKEY_LOCAL_MACHINE\\Test]\n\"b\"=hex:01,02");
  registry().Load();
  DWORD dummy;
  key = Create(u"Test");
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"b", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"a", nullptr, &dummy, nullptr, nullptr));

  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"c", 3)) << "the next change writes a clean file";
  auto before = Contents();
  Restart();
  EXPECT_EQ(before, Contents());
  RegCloseKey(key);
}

TEST_F(RegistryTest, WriteThatCannotReachTheImageFailsAndChangesNothing) {
  HKEY key = Create(u"Test");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(key, u"v", 1));
  // Make both ways of writing fail: the file no longer has the size the registry wrote, and
  // the temporary file's name is taken by a folder.
  std::filesystem::create_directory(file().string() + ".tmp");
  WriteFileText(ReadFileText() + "; edited elsewhere\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(ERROR_CANTWRITE, SetDword(key, u"v", 2));
  EXPECT_EQ(ERROR_CANTWRITE, SetDword(key, u"new", 2));
  EXPECT_EQ(ERROR_CANTWRITE, RegDeleteValueW(key, u"v"));
  HKEY sub = nullptr;
  EXPECT_EQ(ERROR_CANTWRITE,
            RegCreateKeyExW(key, u"Sub", 0, nullptr, 0, 0, nullptr, &sub, nullptr));
  EXPECT_EQ(ERROR_CANTWRITE, RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Test"));

  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(ERROR_SUCCESS,
            RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
  EXPECT_EQ(1u, value);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegQueryValueExW(key, u"new", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(key, u"Sub", 0, 0, &sub));
  EXPECT_EQ(ERROR_SUCCESS, SetDword(key, u"v", 1)) << "an unchanged value needs no write";
  EXPECT_EQ(ERROR_CANTWRITE, RegFlushKey(key)) << "nor can the group be committed";
  EXPECT_EQ(ERROR_CANTWRITE, RegFlushKey(key));
  // One line for each cause, however often it stops a write.
  std::string said = testing::internal::GetCapturedStderr();
  // Five refused changes and two refused flushes, seven failures in all, give only these two
  // lines.
  EXPECT_EQ(2, std::count(said.begin(), said.end(), '\n')) << said;
  EXPECT_NE(std::string::npos, said.find(file().string() + " was changed")) << said;
  EXPECT_NE(std::string::npos, said.find(file().string() + ".tmp is a folder")) << said;

  // The next commit point writes the file whole, and changes are appended again.
  std::filesystem::remove(file().string() + ".tmp");
  // With the folder gone the flush's whole rewrite succeeds even though the file still holds the
  // outside edit, and appending works again after it.
  EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(key));
  EXPECT_EQ(ERROR_SUCCESS, SetDword(key, u"v", 5));
  auto before = Contents();
  Restart();
  EXPECT_EQ(before, Contents());
  RegCloseKey(key);
}

// Names match without regard to case: deleting b or A and setting C aim at B, a and c, and must
// fail without moving, dropping or duplicating them, while new must not appear.
TEST_F(RegistryTest, FailedChangesLeaveEveryValueInItsPlaceAndFound) {
  HKEY key = Create(u"Test");
  const std::vector<std::pair<const char16_t*, DWORD>> values = {{u"a", 1}, {u"B", 2}, {u"c", 3}};
  for (const auto& [name, data] : values) ASSERT_EQ(ERROR_SUCCESS, SetDword(key, name, data));
  auto before = Contents();
  std::filesystem::create_directory(file().string() + ".tmp");
  WriteFileText(ReadFileText() + "; edited elsewhere\n");

  EXPECT_EQ(ERROR_CANTWRITE, RegDeleteValueW(key, u"b"));
  EXPECT_EQ(ERROR_CANTWRITE, RegDeleteValueW(key, u"A"));
  EXPECT_EQ(ERROR_CANTWRITE, SetDword(key, u"new", 9));
  EXPECT_EQ(ERROR_CANTWRITE, SetDword(key, u"C", 9));
  EXPECT_EQ(before, Contents());
  for (const auto& [name, data] : values) {
    DWORD value = 0, size = sizeof value;
    std::u16string upper(name);
    // Clearing bit 0x20 turns a into A (0x61 to 0x41) and c into C and leaves B as it is, so the
    // lowercase names are looked up in upper case.
    upper[0] = static_cast<char16_t>(upper[0] & ~0x20);
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, upper.c_str(), nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(data, value);
  }
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegQueryValueExW(key, u"new", nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(key);
}

// Parsing the file and formatting it again gives the registry's text form: quotes and backslashes
// escaped with a backslash, the default value as @, a dword as eight lowercase hex digits (0x7c
// gives 0000007c), other types as comma-separated bytes.
TEST_F(RegistryTest, FileIsReadableRegText) {
  HKEY key = Create(u"Drivers\\Display\\GPE");
  SetDword(key, u"LogicalPixelsX", 0x7c);
  SetBytes(key, u"Name \"q\"", REG_SZ, TextBytes(u"a\\b"));
  SetBytes(key, nullptr, REG_BINARY, {1, 2});
  SetBytes(key, u"Multi", REG_MULTI_SZ, {0x61, 0, 0, 0, 0, 0});
  RegFlushKey(key);
  RegCloseKey(key);
  reg::KeyTree tree;
  reg::ParseRegistryFile(ReadFileText(), tree);
  std::string text = reg::FormatRegistryFile(tree);
  EXPECT_NE(std::string::npos, text.find("[HKEY_LOCAL_MACHINE\\Drivers\\Display\\GPE]\n"
                                         "\"LogicalPixelsX\"=dword:0000007c\n"
                                         "\"Name \\\"q\\\"\"=\"a\\\\b\"\n"
                                         "@=hex:01,02\n"
                                         "\"Multi\"=hex(7):61,00,00,00,00,00\n"))
      << text;
  // rfind with start 0 can only match at the front, so this checks the text begins with the
  // REGEDIT4 line.
  EXPECT_EQ(0u, text.rfind("REGEDIT4\n", 0));
}

// A key without values is written only where no sub-key's line makes it again: a key 400 levels
// deep writes one line, not one per level with the whole path on each.
TEST_F(RegistryTest, KeysWithoutValuesAreWrittenOnlyWhereNothingElseMakesThem) {
  // Deep plus 399 sub-keys named L makes 400 levels. The deepest path is 23 + 798 = 821
  // characters, so one line fits under 2,000 bytes, while a line for each level would run past 160
  // KB.
  std::u16string deep = u"Deep";
  for (int level = 1; level < 400; ++level) deep += u"\\L";
  RegCloseKey(Create(deep.c_str()));
  RegCloseKey(Create(u"Parent\\Empty"));
  HKEY parent = Create(u"Parent");
  SetDword(parent, u"v", 1);
  RegCloseKey(parent);

  std::string text = reg::FormatRegistryFile(registry().tree());
  EXPECT_LT(text.size(), 2000u) << "one line for the deep key";
  EXPECT_EQ(std::string::npos, text.find("[HKEY_LOCAL_MACHINE\\Deep]"));
  EXPECT_NE(std::string::npos, text.find("[HKEY_LOCAL_MACHINE\\Parent]\n\"v\"=dword:00000001\n"));
  // Parent has a value, but Empty has neither values nor sub-keys, so only a line of its own
  // brings it back.
  EXPECT_NE(std::string::npos, text.find("[HKEY_LOCAL_MACHINE\\Parent\\Empty]\n"));
  WriteFileText(text);
  Restart();
  for (const std::u16string& path :
       {deep, std::u16string(u"Deep\\L"), std::u16string(u"Parent\\Empty")}) {
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, 0, &key))
        << "every key is read back, the empty ones included";
    RegCloseKey(key);
  }
}

// Each entry is keyed by the full path with the root's name, and each value by its name, with @
// for the default. Keys without values, here NoValues, SOFTWARE and Apps, do not appear. A dword
// shows as a number and every other type, REG_EXPAND_SZ included, as lowercase hex of its bytes.
TEST_F(RegistryTest, DumpNamesKeysByFullPathAndShowsDataByType) {
  HKEY key = Create(u"SOFTWARE\\Apps\\Brimwell Velloran");
  SetBytes(key, u"LT001", REG_SZ, TextBytes(u"Calendar"));
  SetDword(key, u"Count", 96);
  SetBytes(key, u"Settings", REG_BINARY, {0xab, 0x01});
  SetBytes(key, nullptr, REG_EXPAND_SZ, {0x41, 0});
  RegCloseKey(Create(u"NoValues"));
  RegCloseKey(key);
  nlohmann::json expected = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Brimwell Velloran",
                              {{"LT001", {{"type", "REG_SZ"}, {"data", "Calendar"}}},
                               {"Count", {{"type", "REG_DWORD"}, {"data", 96}}},
                               {"Settings", {{"type", "REG_BINARY"}, {"data", "ab01"}}},
                               {"@", {{"type", "REG_EXPAND_SZ"}, {"data", "4100"}}}}}};
  EXPECT_EQ(expected, registry().Dump());
}
