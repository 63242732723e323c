// ShellExecuteEx on documents: the program and command line come from the shell's file
// associations in the registry, as the default image writes them or as a test adds them.
#include <shellapi.h>

#include "kernel/text.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"

namespace {

using shelltest::ShellTest;

// Helpers that drive ShellExecuteEx and the HKEY_CLASSES_ROOT associations it reads, and that
// report the last program the kernel started.
class ShellExecuteTest : public ShellTest {
 protected:
  // Opens a file; returns whether it started something.
  bool Open(const char16_t* file) {
    // Zero-initialised, so every field other than the size, verb and file stays zero or null.
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    info.lpVerb = u"open";
    info.lpFile = file;
    return ShellExecuteEx(&info) != FALSE;
  }
  // Writes a key's default value, creating the key as needed. It returns void because the ASSERT
  // macros can only be used in a function that returns void.
  void SetDefault(const std::u16string& key, const std::u16string& text) {
    HKEY handle = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, 0, nullptr, &handle,
                              &disposition),
              ERROR_SUCCESS);
    // The size counts the terminator: "mapfile" is 7 units, so 8 × 2 = 16 bytes.
    DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    ASSERT_EQ(
        RegSetValueExW(handle, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes),
        ERROR_SUCCESS);
    RegCloseKey(handle);
  }
  // Calls back() on the start history, so call it only after an Open that returned true.
  const kernel::StartRecord& LastStarted() { return kernel().start_history().back(); }
};

// Extensions match whatever their case (".HTML" as ".htm"), and a name with a space is passed
// bare, without quotes.
TEST_F(ShellExecuteTest, DocumentsOpenInTheProgramTheirTypeIsAssociatedWith) {
  const struct {
    const char16_t* file;
    const char16_t* program;
  } cases[] = {
      {u"\\My Documents\\page.htm", u"\\Windows\\iexplore.exe"},
      {u"\\My Documents\\Old Page.HTML", u"\\Windows\\iexplore.exe"},
      {u"\\My Documents\\letter.doc", u"\\Windows\\pword.exe"},
      {u"\\My Documents\\list.txt", u"\\Windows\\pword.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.file));
    // The document must exist, or Open fails with ERROR_FILE_NOT_FOUND.
    ASSERT_TRUE(device().files().WriteFile(c.file, "x"));
    ASSERT_TRUE(Open(c.file));
    EXPECT_EQ(LastStarted().path, c.program);
    EXPECT_EQ(LastStarted().command_line, c.file);  // the document, in place of "%1"
  }
}

// "gone.htm" has an associated type but is never written, so a missing document fails with
// file-not-found rather than no-association.
TEST_F(ShellExecuteTest, UnknownTypesAndMissingDocumentsStartNothing) {
  ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\data.xyz", "?"));
  ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\noext", "?"));
  const struct {
    const char16_t* file;
    DWORD error;
  } cases[] = {
      {u"\\My Documents\\data.xyz", ERROR_NO_ASSOCIATION},
      {u"\\My Documents\\noext", ERROR_NO_ASSOCIATION},
      {u"\\My Documents\\gone.htm", ERROR_FILE_NOT_FOUND},
  };
  // Snapshot of the history, so the last check can show that none of the failed opens started
  // anything.
  size_t started = kernel().start_history().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.file));
    EXPECT_FALSE(Open(c.file));
    // Read right after Open, before any other call can change the last error.
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(kernel().start_history().size(), started);
}

// The steps build on each other: with no association, with a class that has no command, and then
// with a command. The command must exist before .txt is pointed at the class.
TEST_F(ShellExecuteTest, AnAssociationAddedToTheRegistryIsFollowed) {
  ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\route.map", "?"));
  EXPECT_FALSE(Open(u"\\My Documents\\route.map"));
  SetDefault(u".map", u"mapfile");
  EXPECT_FALSE(Open(u"\\My Documents\\route.map"));  // a class without a command opens nothing
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION));
  SetDefault(u"mapfile\\Shell\\Open\\Command", u"\"\\Windows\\fexplore.exe\" -open \"%1\"");
  ASSERT_TRUE(Open(u"\\My Documents\\route.map"));
  EXPECT_EQ(LastStarted().path, u"\\Windows\\fexplore.exe");
  // From "\"\\Windows\\fexplore.exe\" -open \"%1\"", the quoted program becomes the path, and the
  // rest, with %1 replaced by the document, becomes the command line.
  EXPECT_EQ(LastStarted().command_line, u"-open \"\\My Documents\\route.map\"");
  // A changed association wins over the image's.
  SetDefault(u".txt", u"mapfile");
  ASSERT_TRUE(device().files().WriteFile(u"\\My Documents\\a.txt", "?"));
  ASSERT_TRUE(Open(u"\\My Documents\\a.txt"));
  EXPECT_EQ(LastStarted().path, u"\\Windows\\fexplore.exe");
}

}  // namespace
