// A registry file the registry could not read in full is kept aside, byte for byte, before the
// registry first writes to the image; a file read in full is never copied.
#include <random>

#include "editor_export.h"
#include "registry/registry_file.h"
#include "registry_fixture.h"

namespace {

// Each byte is the low 8 bits of one draw; mt19937's output is fixed by the standard, so the bytes
// are the same on every platform too.
std::string RandomBytes(size_t count) {
  std::mt19937 generator(20261215);  // a fixed seed: the same bytes on every run
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Header line, then the journal marker line, then body: the form of file the registry appends its
// changes to.
std::string Journal(const std::string& body) {
  return std::string(reg::kRegistryFileHeader) + "\n" + std::string(reg::kJournalMarker) + "\n" +
         body;
}

// Parses into a throwaway tree for the count alone, so the random case expects whatever count the
// reader gives it.
int LinesSkipped(const std::string& bytes) {
  reg::KeyTree tree;
  return reg::ParseRegistryFile(bytes, tree).lines_skipped;
}

}  // namespace

class UnreadFileTest : public RegistryTest {
 protected:
  // Copies sit beside the file as .unread-1, .unread-2 and so on, each number taken once.
  std::filesystem::path Copy(int n) const {
    return file().string() + ".unread-" + std::to_string(n);
  }
  std::string ReadCopy(int n) const {
    std::ifstream in(Copy(n), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // One change, with what it wrote to stderr.
  std::string WriteOneValue(const char16_t* name) {
    // Capturing starts before the key is opened, so any message the first write causes is caught.
    testing::internal::CaptureStderr();
    HKEY key = Create(u"Test");
    EXPECT_EQ(ERROR_SUCCESS, SetDword(key, name, 7));
    RegCloseKey(key);
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(UnreadFileTest, FileNotReadInFullIsKeptAsideOnceBeforeTheFirstWrite) {
  const std::string random = RandomBytes(4096);
  struct Case {
    const char* what;
    std::string bytes;
    int lines_skipped;
  };
  const Case cases[] = {
      {"random bytes", random, LinesSkipped(random)},
      {"lines it cannot read, in a journal it would append to",
       Journal("[HKEY_LOCAL_MACHINE\\Kept]\n\"v\"=dword:00000001\ngarbage\n[HKEY_NOWHERE]\n"), 2},
      {"an editor export with a line it cannot read",
       Utf16File("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Kept]\r\n"
                 "\"v\"=dword:00000001\r\n\"w\"=dword:zz\r\n\"x\"=bad\r\n"),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Copy(1));
    // More than one skipped line keeps the message in the plural form the expected text below
    // spells out; a single line reads as "1 line".
    ASSERT_GT(c.lines_skipped, 1);
    WriteFileText(c.bytes);
    Restart();
    EXPECT_FALSE(std::filesystem::exists(Copy(1))) << "reading alone copies nothing";

    std::string said = WriteOneValue(u"first");
    EXPECT_EQ("registry: " + std::to_string(c.lines_skipped) + " lines of " + file().string() +
                  " could not be read; the file as it was is kept in " + Copy(1).string() + "\n",
              said);
    EXPECT_EQ(c.bytes, ReadCopy(1));

    // The file was written anew and now reads in full: no further copy.
    EXPECT_EQ("", WriteOneValue(u"second"));
    Restart();
    EXPECT_EQ("", WriteOneValue(u"third"));
    EXPECT_FALSE(std::filesystem::exists(Copy(2)));
    EXPECT_EQ(0, LinesSkipped(ReadFileText()));
  }
}

// An empty file gets its own message without a line count, and its copy is an empty file.
TEST_F(UnreadFileTest, EmptyFileIsKeptAside) {
  WriteFileText("");
  Restart();
  EXPECT_EQ("registry: " + file().string() + " is empty; the file as it was is kept in " +
                Copy(1).string() + "\n",
            WriteOneValue(u"v"));
  EXPECT_TRUE(std::filesystem::exists(Copy(1)));
  EXPECT_EQ("", ReadCopy(1));
}

TEST_F(UnreadFileTest, EarlierCopyIsNeverReplaced) {
  WriteFileText("first unreadable file");
  Restart();
  WriteOneValue(u"v");
  WriteFileText("second unreadable file");
  Restart();
  // The first copy's number is taken, so the second file goes to .unread-2; its one line of text
  // is the one line skipped.
  EXPECT_EQ("registry: 1 line of " + file().string() +
                " could not be read; the file as it was is kept in " + Copy(2).string() + "\n",
            WriteOneValue(u"v"));
  EXPECT_EQ("first unreadable file", ReadCopy(1));
  EXPECT_EQ("second unreadable file", ReadCopy(2));
}

// A journal cut short by a crash and a UTF-16 export are both read in full, so the first write
// rewrites the file without copying it.
TEST_F(UnreadFileTest, FileReadInFullIsNeverCopied) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a journal whose last change a crash cut off",
       Journal("[HKEY_LOCAL_MACHINE\\Kept]\n\"v\"=dword:00000001\n[HKEY_LOCAL_MACHINE\\Kept]\n"
               "\"w\"=\"cut of")},
      {"an editor export", Utf16File("Windows Registry Editor Version 5.00\r\n\r\n"
                                     "[HKEY_LOCAL_MACHINE\\Kept]\r\n\"v\"=dword:00000001\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileText(c.bytes);
    Restart();
    EXPECT_EQ("", WriteOneValue(u"new"));
    EXPECT_FALSE(std::filesystem::exists(Copy(1)));
    // The file is the registry's own UTF-8 again, with what it held.
    EXPECT_EQ(0u, ReadFileText().rfind("REGEDIT4\n", 0));
    Restart();
    nlohmann::json dump = registry().Dump();
    // Both the value read from the old file and the one just written come back after the rewrite.
    EXPECT_EQ(1, dump["HKEY_LOCAL_MACHINE\\Kept"]["v"]["data"]);
    EXPECT_EQ(7, dump["HKEY_LOCAL_MACHINE\\Test"]["new"]["data"]);
  }
}
