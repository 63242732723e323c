// A file's contents through handles: misused handles and requests refused with the device's
// error codes, sharing, writes that the rest of storage sees at once, and files a process left
// open closed when it ends.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "image_files_fixture.h"
#include "kernel/handles.h"
#include "storage/filesystem.h"
#include "support/refusal_table.h"
#include <windows.h>

namespace {

// Adds three helpers. Open is CreateFileW with defaults, HostText reads a host file's bytes, and
// OpenFiles counts the file objects in the kernel's handle table.
class FileIoTest : public ImageFilesTest {
 protected:
  // By default a handle shares nothing, opens only an existing file and sets no attributes. While
  // such a handle is open, a second open of the same file fails.
  static HANDLE Open(const char16_t* path, DWORD access, DWORD share = 0,
                     DWORD disposition = OPEN_EXISTING, DWORD attributes = 0) {
    return CreateFileW(path, access, share, nullptr, disposition, attributes, nullptr);
  }
  // Binary mode makes the comparison byte for byte.
  std::string HostText(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Tests expect zero once they have closed their handles, so any file handle left open shows up
  // here.
  size_t OpenFiles() { return kernel().handles().Count(kernel::ObjectType::File); }
};

// Builds one handle of each kind: a reader, a writer, a closed handle, a search handle and a value
// never handed out. Each row names a call, the value it must return and the last error it must
// leave. A wrong or dead handle gives INVALID_HANDLE, the wrong access gives ACCESS_DENIED, and
// bad arguments give INVALID_PARAMETER or NEGATIVE_SEEK.
TEST_F(FileIoTest, MisusedHandlesAndRequestsAreRefused) {
  MakeHostFile("Temp/a.txt", "abc");
  // Both handles share reading and writing, so they can be open on the same file at once.
  HANDLE reader = Open(u"\\Temp\\a.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  HANDLE writer = Open(u"\\Temp\\a.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  HANDLE stale = Open(u"\\Temp\\a.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(INVALID_HANDLE_VALUE, reader);
  ASSERT_NE(INVALID_HANDLE_VALUE, writer);
  // The stale handle is closed here, so its value is one that was valid before.
  ASSERT_TRUE(CloseHandle(stale));
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(u"\\Temp\\*.*", &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  HANDLE made_up = reinterpret_cast<HANDLE>(uintptr_t{0x1234});
  char bytes[8];
  DWORD count = 0;
  // A non-null OVERLAPPED is refused, so a zeroed one is enough to trigger the refusal.
  OVERLAPPED overlapped{};
  ExpectRefusals({
      {REFUSED(ReadFile(stale, bytes, 8, &count, nullptr)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(ReadFile(made_up, bytes, 8, &count, nullptr)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(ReadFile(search, bytes, 8, &count, nullptr)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(WriteFile(stale, bytes, 8, &count, nullptr)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(SetFilePointer(made_up, 0, nullptr, FILE_BEGIN)), INVALID_SET_FILE_POINTER,
       ERROR_INVALID_HANDLE},
      {REFUSED(GetFileSize(stale, nullptr)), INVALID_FILE_SIZE, ERROR_INVALID_HANDLE},
      {REFUSED(FlushFileBuffers(search)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(CloseHandle(stale)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(CloseHandle(search)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(FindClose(reader)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(ReadFile(writer, bytes, 8, &count, nullptr)), FALSE, ERROR_ACCESS_DENIED},
      {REFUSED(WriteFile(reader, bytes, 8, &count, nullptr)), FALSE, ERROR_ACCESS_DENIED},
      {REFUSED(FlushFileBuffers(reader)), FALSE, ERROR_ACCESS_DENIED},
      {REFUSED(ReadFile(reader, nullptr, 8, &count, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(ReadFile(reader, bytes, 8, &count, &overlapped)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(SetFilePointer(reader, 0, nullptr, 7)), INVALID_SET_FILE_POINTER,
       ERROR_INVALID_PARAMETER},
      {REFUSED(SetFilePointer(reader, -1, nullptr, FILE_BEGIN)), INVALID_SET_FILE_POINTER,
       ERROR_NEGATIVE_SEEK},
      {REFUSED(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)),
       Returned(INVALID_HANDLE_VALUE), ERROR_INVALID_PARAMETER},
      {REFUSED(Open(u"\\Temp\\a.txt", GENERIC_READ, 0, 6)), Returned(INVALID_HANDLE_VALUE),
       ERROR_INVALID_PARAMETER},
  });
  // The search must still work after the refused calls on it: it either gives the next entry or
  // ends cleanly.
  EXPECT_TRUE(FindNextFileW(search, &found) || GetLastError() == ERROR_NO_MORE_FILES)
      << "the search is left alone";
  EXPECT_TRUE(FindClose(search));
  EXPECT_TRUE(CloseHandle(reader));
  EXPECT_TRUE(CloseHandle(writer));
  // A count of zero shows that none of the refused CreateFileW calls left a handle open.
  EXPECT_EQ(0u, OpenFiles());
}

// Each case opens with no sharing. A read-only host file opens for reading but not for writing,
// and not with CREATE_ALWAYS, which would truncate it. The link to registry.reg reads as missing
// and cannot be replaced. Drive letters give INVALID_NAME, a UNC path gives PATH_NOT_FOUND, a
// wildcard gives INVALID_NAME, and the root gives ACCESS_DENIED.
TEST_F(FileIoTest, OpeningFailsWithTheDevicesErrors) {
  MakeHostFile("Temp/locked.txt", "locked");
  std::filesystem::permissions(Host("Temp/locked.txt"), std::filesystem::perms::owner_read);
  std::filesystem::create_symlink(image() / "registry.reg", Host("Temp/reg.txt"));
  // "\Temp\" is 6 characters, so the path is MAX_PATH + 6 = 266 characters and exceeds the limit.
  const std::u16string long_name = u"\\Temp\\" + std::u16string(MAX_PATH, u'a');
  struct Case {
    const char16_t* path;
    DWORD access;
    DWORD disposition;
    DWORD error;  // 0: opens
  };
  const Case cases[] = {
      {u"\\Temp\\locked.txt", GENERIC_READ, OPEN_EXISTING, 0},
      {u"\\Temp\\locked.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {u"\\Temp\\locked.txt", GENERIC_READ, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
      {u"\\Temp\\reg.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {u"\\Temp\\reg.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
      {u"\\..\\registry.reg", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {u"C:\\Temp\\x.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
      {u"\\\\server\\share\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {long_name.c_str(), GENERIC_WRITE, CREATE_ALWAYS, ERROR_FILENAME_EXCED_RANGE},
      {u"\\Temp\\a*.txt", GENERIC_WRITE, CREATE_NEW, ERROR_INVALID_NAME},
      {u"\\", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    SetLastError(0);
    HANDLE file = Open(c.path, c.access, 0, c.disposition);
    EXPECT_EQ(c.error == 0, file != INVALID_HANDLE_VALUE);
    // The error is checked on success too, so a successful open must leave the last error at 0.
    EXPECT_EQ(c.error, GetLastError());
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  // The read-only file's content and the link both survive every case.
  EXPECT_EQ("locked", HostText("Temp/locked.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(Host("Temp/reg.txt")));
}

// A second open succeeds only if each handle's access is allowed by the other's share mode. In row
// 5 the first handle holds write access, but the second shares only reading, so it fails. An open
// with no data access never conflicts.
TEST_F(FileIoTest, ShareModesDecideWhetherAFileOpensAgain) {
  MakeHostFile("Temp/s.txt");
  constexpr DWORD kRead = GENERIC_READ, kWrite = GENERIC_WRITE;
  constexpr DWORD kShareRead = FILE_SHARE_READ, kShareWrite = FILE_SHARE_WRITE;
  struct Case {
    DWORD first_access, first_share, second_access, second_share;
    bool opens;
  };
  const Case cases[] = {
      {kRead, kShareRead, kRead, kShareRead, true},
      {kRead, kShareRead, kWrite, kShareRead, false},
      {kRead, kShareRead | kShareWrite, kWrite, kShareRead, true},
      {kRead, 0, kRead, kShareRead, false},
      {kWrite, kShareRead, kRead, kShareRead, false},  // the reader must share writing
      {kWrite, kShareRead, kRead, kShareWrite, true},
      {kRead | kWrite, kShareRead | kShareWrite, kRead | kWrite, kShareRead | kShareWrite, true},
      {0, 0, kRead | kWrite, 0, true},  // no data access takes no part in sharing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.first_access << "/" << c.first_share << " "
                                    << c.second_access << "/" << c.second_share);
    HANDLE first = Open(u"\\Temp\\s.txt", c.first_access, c.first_share);
    ASSERT_NE(INVALID_HANDLE_VALUE, first);
    SetLastError(0);
    // The path is upper-cased so that sharing is shown to apply to the same file whatever the
    // spelling.
    HANDLE second = Open(u"\\TEMP\\S.TXT", c.second_access, c.second_share);
    EXPECT_EQ(c.opens, second != INVALID_HANDLE_VALUE);
    EXPECT_EQ(c.opens ? 0u : static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
    if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
    // Both handles are closed before the next case, so no case sees another case's handles.
    CloseHandle(first);
  }
}

// The file is listed with size 0 as soon as CREATE_NEW returns. After the 20-byte write, the
// search, the host file and device().files() all see the bytes while the handle is still open.
TEST_F(FileIoTest, WritesShowAtOnceToTheRestOfStorage) {
  HANDLE file = Open(u"\\Temp\\new.lnk", GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(u"\\Temp\\*.lnk", &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search) << "the new file is listed before anything is written";
  EXPECT_EQ(0u, found.nFileSizeLow);
  FindClose(search);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "17#\\Windows\\calc.exe", 20, &written, nullptr));
  search = FindFirstFileW(u"\\Temp\\new.lnk", &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  EXPECT_EQ(20u, found.nFileSizeLow) << "while the handle is still open";
  FindClose(search);
  EXPECT_EQ("17#\\Windows\\calc.exe", HostText("Temp/new.lnk"));
  EXPECT_EQ(std::optional<std::string>("17#\\Windows\\calc.exe"),
            device().files().ReadFile(u"\\Temp\\new.lnk"));
  EXPECT_TRUE(CloseHandle(file));
}

// A file created with FILE_ATTRIBUTE_READONLY can still be written through the handle that created
// it. After that handle closes, the attribute shows and opening for writing is refused.
TEST_F(FileIoTest, ANewReadOnlyFileIsWrittenThroughItsHandleOnly) {
  HANDLE file = Open(u"\\Temp\\ro.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "kept", 4, &written, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY),
            GetFileAttributesW(u"\\Temp\\ro.txt"));
  EXPECT_EQ(INVALID_HANDLE_VALUE, Open(u"\\Temp\\ro.txt", GENERIC_WRITE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ("kept", HostText("Temp/ro.txt"));
}

// The process exits without closing its handle. Its file must be closed by the time RunInProcess
// returns, or DeleteFileW would fail.
TEST_F(FileIoTest, AProcessThatEndsClosesItsFiles) {
  Boot();
  RunInProcess([] {
    HANDLE file =
        CreateFileW(u"\\Temp\\left.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    return file == INVALID_HANDLE_VALUE ? 1 : 0;
  });
  EXPECT_EQ(0u, OpenFiles());
  EXPECT_TRUE(DeleteFileW(u"\\Temp\\left.txt")) << "no handle holds it any more";
}

// Cases run in order. The second case finds the folder already removed by the first, in another
// case. Hidden looks empty to the device but holds a host link, so it cannot be removed.
TEST_F(FileIoTest, FoldersGoOnlyWhenEmptyAndSeenSo) {
  std::filesystem::create_directory(Host("Temp/hidden"));
  std::filesystem::create_symlink(image() / "registry.reg", Host("Temp/hidden/link"));
  std::filesystem::create_directory(Host("Temp/empty"));
  struct Case {
    const char16_t* path;
    DWORD error;  // 0: removed
  };
  const Case cases[] = {
      {u"\\TEMP\\EMPTY", 0},
      {u"\\Temp\\empty", ERROR_FILE_NOT_FOUND},
      {u"\\Temp", ERROR_DIR_NOT_EMPTY},
      {u"\\Temp\\hidden", ERROR_ACCESS_DENIED},  // holds a link the device does not see
      {u"\\", ERROR_ACCESS_DENIED},
      {u"\\Temp\\a|b", ERROR_INVALID_NAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    SetLastError(0);
    EXPECT_EQ(c.error == 0, RemoveDirectoryW(c.path) != FALSE);
    // The error is checked on success too, so a successful removal must leave the last error at 0.
    EXPECT_EQ(c.error, GetLastError());
  }
  EXPECT_FALSE(std::filesystem::exists(Host("Temp/empty")));
  // The refused removal leaves the link untouched.
  EXPECT_TRUE(std::filesystem::is_symlink(Host("Temp/hidden/link")));
}

// "\Temp\" is 6 characters. When the buffer is too small, the call returns the 7 needed with room
// for the terminator and leaves the buffer alone. When the path fits, the call returns the 6
// characters copied, without the terminator.
TEST_F(FileIoTest, TempPathAsksForRoomForItsTerminator) {
  WCHAR path[8] = u"xxxxxxx";
  EXPECT_EQ(7u, GetTempPathW(0, nullptr));
  EXPECT_EQ(7u, GetTempPathW(6, path));
  EXPECT_EQ(std::u16string(u"xxxxxxx"), path) << "a buffer too small is left alone";
  EXPECT_EQ(6u, GetTempPathW(7, path));
  EXPECT_EQ(std::u16string(u"\\Temp\\"), path);
}

}  // namespace
