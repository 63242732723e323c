// Reading registry files in the encodings and shapes the device meets: its own journal and the
// desktop registry editor's exports.
#include <nlohmann/json.hpp>

#include "editor_export.h"
#include "registry/registry_file.h"
#include "registry_fixture.h"

namespace {

// The editor's export of one key, CRLF line ends, with every kind of line it writes.
const char kOwnerExport[] =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner]\r\n"
    "\"Name\"=\"Jürgen \\\"JD\\\" Dörr\"\r\n"
    "\"Since\"=dword:000007e6\r\n"
    "@=\"the default\"\r\n"
    "\"Home\"=hex(2):25,00,77,00,69,00,6e,00,64,00,69,00,72,00,25,00,5c,00,\\\r\n"
    "  78,00,00,00\r\n"
    "\"Names\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    "\"Blob\"=hex:01,ff\r\n"
    "\"Dropped\"=\"x\"\r\n"
    "\"Dropped\"=-\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner\\Old]\r\n"
    "\"Stale\"=dword:00000001\r\n"
    "\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner\\Old]\r\n"
    "\r\n";

// What loading kOwnerExport must give, whatever the encoding. Dropped and the Old key are gone
// because later lines delete them. The dword's hex 000007e6 shows as 2022 (7×256 + 14×16 + 6), and
// the hex(2) and hex(7) values show their raw bytes as lowercase hex, the continued line joined
// on.
const nlohmann::json kOwnerDump = {
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner",
     {{"Name", {{"type", "REG_SZ"}, {"data", "Jürgen \"JD\" Dörr"}}},
      {"Since", {{"type", "REG_DWORD"}, {"data", 2022}}},
      {"@", {{"type", "REG_SZ"}, {"data", "the default"}}},
      {"Home",
       {{"type", "REG_EXPAND_SZ"},
        {"data",
         "2500770069006e00640069007200250"
         "05c00780000"
         "00"}}},
      {"Names", {{"type", "REG_MULTI_SZ"}, {"data", "61000000620000000000"}}},
      {"Blob", {{"type", "REG_BINARY"}, {"data", "01ff"}}}}}};

// The export's header line and the blank line after it; cases put it in front of kOwnerExport or
// leave it out, so the reader must accept the file either way.
const std::string kEditorHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// One input file with what reading it must report: lines_skipped counts refused lines, torn_change
// marks a journal whose last change never got its line end, and dump is the registry's dump after
// loading the file.
struct ReadCase {
  const char* what;
  std::string bytes;
  int lines_skipped;
  bool torn_change;
  nlohmann::json dump;
};

// Shared by both tests, so reading in pieces is checked on the same files. An unclosed last line
// is a torn change only behind the journal marker (0 skipped), and a skipped line without it (the
// last case). In the key-line case the bare root, the root with a trailing backslash and the name
// with a control character are the three refusals. Deleting a missing key is not counted, and the
// doubled backslashes still name key A.
std::vector<ReadCase> ReadCases() {
  const std::string journal = std::string(reg::kRegistryFileHeader) + "\n" +
                              std::string(reg::kJournalMarker) + "\n" +
                              "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:00000001\n";
  // The dump of the journal's one key, which the cases' extra or broken lines must leave as it is.
  const nlohmann::json a = {
      {"HKEY_LOCAL_MACHINE\\A", {{"v", {{"type", "REG_DWORD"}, {"data", 1}}}}}};
  return {
      {"UTF-16LE with the editor's header", Utf16File(kEditorHeader + kOwnerExport), 0, false,
       kOwnerDump},
      {"UTF-16LE without a header", Utf16File(kOwnerExport), 0, false, kOwnerDump},
      {"UTF-16BE with REGEDIT4", Utf16File("REGEDIT4\r\n" + std::string(kOwnerExport), true), 0,
       false, kOwnerDump},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + kEditorHeader + kOwnerExport, 0, false,
       kOwnerDump},
      {"UTF-16LE with a line it cannot read",
       Utf16File(kEditorHeader + "not a registry line\r\n" + kOwnerExport), 1, false, kOwnerDump},
      {"UTF-16LE with a character beyond 16 bits",
       Utf16File("[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=\"\xF0\x9F\x98\x80\"\r\n"),
       0,
       false,
       {{"HKEY_LOCAL_MACHINE\\A", {{"v", {{"type", "REG_SZ"}, {"data", "\xF0\x9F\x98\x80"}}}}}}},
      {"UTF-16LE missing its last byte", Utf16File(kOwnerExport) + "\x0A", 1, false, kOwnerDump},
      {"journal cut off by a crash", journal + "[HKEY_LOCAL_MACHINE\\A]\n\"w\"=\"unclosed", 0, true,
       a},
      {"value continued over three lines, blanks after the backslashes",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"b\"=hex:01,02,\\ \t\n\t03,\\\r\n  04\n",
       0,
       false,
       {{"HKEY_LOCAL_MACHINE\\A", {{"b", {{"type", "REG_BINARY"}, {"data", "01020304"}}}}}}},
      {"key lines: doubled backslashes, a missing key deleted, roots and bad names refused",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\\\A\\\\]\n\"v\"=dword:00000001\n"
       "[-HKEY_LOCAL_MACHINE\\Missing]\n[-HKEY_LOCAL_MACHINE]\n[-HKEY_LOCAL_MACHINE\\]\n"
       "[HKEY_LOCAL_MACHINE\\C\\D\x01]\n",
       3, false, a},
      {"keys under one parent: the parent deleted and made again between them, a bad name",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\P\\X]\n\"v\"=dword:00000001\n[-HKEY_LOCAL_MACHINE\\P]\n"
       "[HKEY_LOCAL_MACHINE\\P\\A]\n\"v\"=dword:00000001\n[HKEY_LOCAL_MACHINE\\P\\B\x01]\n",
       1,
       false,
       {{"HKEY_LOCAL_MACHINE\\P\\A", {{"v", {{"type", "REG_DWORD"}, {"data", 1}}}}}}},
      {"unmarked file ending in a line it cannot read",
       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n"
       "\"v\"=dword:00000001\n\"w\"=\"unclosed",
       1, false, a},
  };
}

}  // namespace

// Each case is parsed directly to check the counts, then loaded from the image, so the dump comes
// through the registry's own load.
TEST_F(RegistryTest, ReadsEveryEncodingAndCountsOnlyLinesItCouldNotRead) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.what);
    reg::KeyTree tree;
    reg::ParseResult result = reg::ParseRegistryFile(c.bytes, tree);
    EXPECT_EQ(c.lines_skipped, result.lines_skipped);
    EXPECT_EQ(c.torn_change, result.torn_change);
    WriteFileText(c.bytes);
    registry().Load();
    EXPECT_EQ(c.dump, registry().Dump());
  }
}

// The device reads its file in pieces: a line, a continued value, a UTF-16 unit, a surrogate
// pair or a byte order mark split between two pieces reads as if the file came whole.
TEST_F(RegistryTest, FileReadInPiecesReadsAsTheWholeFile) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.what);
    reg::KeyTree whole;
    reg::ParseResult expected = reg::ParseRegistryFile(c.bytes, whole);
    // Pieces of 1 to 7 bytes split the input inside a UTF-16 unit, a surrogate pair, the
    // three-byte UTF-8 mark and line ends at many offsets.
    for (size_t piece = 1; piece <= 7; ++piece) {
      SCOPED_TRACE("pieces of " + std::to_string(piece));
      reg::KeyTree tree;
      reg::RegistryFileParser parser(tree);
      for (size_t at = 0; at < c.bytes.size(); at += piece)
        parser.Feed(std::string_view(c.bytes).substr(at, piece));
      reg::ParseResult result = parser.Finish();
      EXPECT_EQ(expected.lines_skipped, result.lines_skipped);
      EXPECT_EQ(expected.torn_change, result.torn_change);
      EXPECT_EQ(expected.encoding, result.encoding);
      // The trees are compared as formatted text, which also takes in keys without values that a
      // dump leaves out.
      EXPECT_EQ(reg::FormatRegistryFile(whole), reg::FormatRegistryFile(tree));
    }
  }
}
