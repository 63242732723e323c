// A file's contents: CreateFileW and its dispositions, ReadFile and WriteFile, the file pointer
// and size, sharing, misused handles, removing folders and the folder for temporary files, in a
// folder of their own (ApiFilesBase) that the group removes again.
#include <windows.h>

#include "api_checks.h"

namespace {

// The folder every check here works in; ApiChecksFileContents must fill it through ApiFilesBase
// before any helper below joins a name onto it, and RemoveFolders removes it at the end.
WCHAR contents_base[MAX_PATH];

// contents_base + "\" + name.
void ContentsPath(WCHAR* out, const WCHAR* name) {
  WCHAR folder[MAX_PATH];
  // The name is joined in two steps, base plus "\" and then the name, each into a MAX_PATH buffer,
  // so `name` may itself hold a subfolder such as "sub\inner.txt".
  ApiJoin(folder, MAX_PATH, contents_base, TEXT("\\"));
  ApiJoin(out, MAX_PATH, folder, name);
}

// No security attributes and no template; the handle, or INVALID_HANDLE_VALUE on failure, goes
// back unchecked, so each caller tests it.
HANDLE OpenIn(const WCHAR* name, DWORD access, DWORD share, DWORD disposition) {
  WCHAR path[MAX_PATH];
  ContentsPath(path, name);
  return CreateFileW(path, access, share, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
}

void DeleteIn(const WCHAR* name) {
  WCHAR path[MAX_PATH];
  ContentsPath(path, name);
  // The result is ignored: this is only for cleanup, where the file may already be gone.
  DeleteFileW(path);
}

// The size a search lists for a file, as a folder scan sees it; -1 when it finds none.
long long ListedSize(const WCHAR* name) {
  WCHAR path[MAX_PATH];
  ContentsPath(path, name);
  WIN32_FIND_DATAW data;
  // The name has no wildcard, so the search finds that one entry; the size comes from the folder's
  // entry rather than from an open handle.
  HANDLE search = FindFirstFileW(path, &data);
  if (search == INVALID_HANDLE_VALUE) return -1;
  FindClose(search);
  // The high part is widened before the shift so it is not lost; for example high 0 and low 10
  // give 10.
  return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// The later offsets rest on this layout: "Vell" at bytes 0 to 3, "ora" at 4 to 6, "n" at 7 and
// "\r\n" at 8 and 9.
const char kText[] = "Velloran\r\n";  // 10 bytes

void WriteAndReadBack() {
  // CREATE_NEW fails if io.txt already exists, so the group's folder has to start empty.
  HANDLE file = OpenIn(TEXT("io.txt"), GENERIC_WRITE, 0, CREATE_NEW);
  CHECK_TRUE(file != INVALID_HANDLE_VALUE);
  // Seeding 99 shows that the call itself set the count.
  DWORD written = 99;
  CHECK_EQ(WriteFile(file, kText, 10, &written, NULL), TRUE);
  CHECK_EQ(written, 10);
  // A write of zero bytes still succeeds and reports 0; the size check next shows the file stayed
  // at 10.
  CHECK_EQ(WriteFile(file, kText, 0, &written, NULL), TRUE);
  CHECK_EQ(written, 0);
  DWORD high = 99;
  CHECK_EQ(GetFileSize(file, &high), 10);
  CHECK_EQ(high, 0);
  char read[64] = {0};
  DWORD got = 99;
  // Cleared first so that the check sees this ReadFile's error and not one left by an earlier
  // call.
  SetLastError(0);
  CHECK_EQ(ReadFile(file, read, sizeof read, &got, NULL), FALSE);
  CHECK_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CHECK_EQ(CloseHandle(file), TRUE);
  // A folder scan sees the file as written.
  CHECK_EQ(ListedSize(TEXT("io.txt")), 10);

  // The name in another case opens the same file.
  file = OpenIn(TEXT("IO.TXT"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  CHECK_TRUE(file != INVALID_HANDLE_VALUE);
  // The buffer holds 64 bytes, but only the file's 10 come back.
  CHECK_EQ(ReadFile(file, read, sizeof read, &got, NULL), TRUE);
  CHECK_EQ(got, 10);
  CHECK_BYTES(read, kText, 10);
  // At the end: success with nothing read.
  got = 99;
  CHECK_EQ(ReadFile(file, read, sizeof read, &got, NULL), TRUE);
  CHECK_EQ(got, 0);
  SetLastError(0);
  // The handle was opened only for reading, so the write is refused and the count is set to 0.
  CHECK_EQ(WriteFile(file, kText, 10, &written, NULL), FALSE);
  CHECK_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CHECK_EQ(written, 0);
  CHECK_EQ(CloseHandle(file), TRUE);
}

// Each disposition over a file of three bytes and where there is none: whether it opens, the
// last error it leaves, and the size the file then has (-1: none).
void Dispositions() {
  // exists says whether "abc" is written first; error is the last error expected even when the
  // open succeeds, since CREATE_ALWAYS and OPEN_ALWAYS over an existing file succeed yet set
  // ERROR_ALREADY_EXISTS.
  const struct {
    const WCHAR* name;
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    long long size;
  } cases[] = {
      {TEXT("CREATE_NEW over a file"), CREATE_NEW, true, false, ERROR_FILE_EXISTS, 3},
      {TEXT("CREATE_NEW"), CREATE_NEW, false, true, ERROR_SUCCESS, 0},
      {TEXT("CREATE_ALWAYS over a file"), CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
      {TEXT("CREATE_ALWAYS"), CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
      {TEXT("OPEN_EXISTING over a file"), OPEN_EXISTING, true, true, ERROR_SUCCESS, 3},
      {TEXT("OPEN_EXISTING"), OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, -1},
      {TEXT("OPEN_ALWAYS over a file"), OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 3},
      {TEXT("OPEN_ALWAYS"), OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
      {TEXT("TRUNCATE_EXISTING over a file"), TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
      {TEXT("TRUNCATE_EXISTING"), TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, -1},
  };
  WCHAR path[MAX_PATH];
  ContentsPath(path, TEXT("d.txt"));
  for (const auto& c : cases) {
    ApiCheckCase(c.name);
    // Each case starts with no file, or with a fresh one of three bytes, whatever the previous
    // case left behind.
    DeleteFileW(path);
    if (c.exists) ApiMakeFile(path, "abc");
    // A nonzero seed, so that ERROR_SUCCESS in the table proves the call set the last error
    // itself.
    SetLastError(0x5EED);
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, c.disposition,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    CHECK_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    CHECK_EQ(GetLastError(), c.error);
    // The handle is opened with sharing 0, so it must be closed before the next case's DeleteFileW
    // can remove the file.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    CHECK_EQ(ListedSize(TEXT("d.txt")), c.size);
  }
  ApiCheckCase(NULL);
  // A reader's handle empties the file too.
  ApiMakeFile(path, "abc");
  // TRUNCATE_EXISTING with read access alone.
  HANDLE file =
      CreateFileW(path, GENERIC_READ, 0, NULL, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  CHECK_TRUE(file != INVALID_HANDLE_VALUE);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  CHECK_EQ(ListedSize(TEXT("d.txt")), 0);
  // d.txt has to go here, or RemoveDirectoryW on the base would fail later because the folder is
  // not empty.
  DeleteFileW(path);
}

// Names and requests that open nothing, with the error of each.
void OpenFailures() {
  WCHAR path[MAX_PATH];
  ContentsPath(path, TEXT("sub"));
  // sub is kept for RemoveFolders, which puts inner.txt in it; the result is not checked.
  CreateDirectoryW(path, NULL);
  const struct {
    const WCHAR* what;
    const WCHAR* name;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {TEXT("missing"), TEXT("missing.txt"), GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {TEXT("missing folder"), TEXT("nowhere\\missing.txt"), GENERIC_READ, OPEN_EXISTING,
       ERROR_PATH_NOT_FOUND},
      {TEXT("new in a missing folder"), TEXT("nowhere\\new.txt"), GENERIC_WRITE, CREATE_NEW,
       ERROR_PATH_NOT_FOUND},
      {TEXT("below a file"), TEXT("io.txt\\below.txt"), GENERIC_READ, OPEN_EXISTING,
       ERROR_PATH_NOT_FOUND},
      {TEXT("bad name"), TEXT("bad|name.txt"), GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
      {TEXT("new bad name"), TEXT("bad|name.txt"), GENERIC_WRITE, CREATE_ALWAYS,
       ERROR_INVALID_NAME},
      {TEXT("folder"), TEXT("sub"), GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {TEXT("folder, OPEN_ALWAYS"), TEXT("sub"), GENERIC_WRITE, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
      {TEXT("no disposition"), TEXT("io.txt"), GENERIC_READ, 0, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    ApiCheckCase(c.what);
    SetLastError(0);
    HANDLE file = OpenIn(c.name, c.access, FILE_SHARE_READ, c.disposition);
    // Every case must fail; the close below only keeps a handle from leaking if one opened by
    // mistake.
    CHECK_TRUE(file == INVALID_HANDLE_VALUE);
    CHECK_EQ(GetLastError(), c.error);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  ApiCheckCase(NULL);
  // None of the failed opens touched io.txt, which still holds the 10 bytes WriteAndReadBack
  // wrote.
  CHECK_EQ(ListedSize(TEXT("io.txt")), 10);
}

// Reads n bytes at the file pointer; how many came.
DWORD ReadSome(HANDLE file, char* out, DWORD n) {
  DWORD got = 0;
  // A failed read also gives 0, so it looks the same as a read at the end of the file.
  if (!ReadFile(file, out, n, &got, NULL)) return 0;
  return got;
}

void FilePointer() {
  HANDLE file = OpenIn(TEXT("io.txt"), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  CHECK_TRUE(file != INVALID_HANDLE_VALUE);
  char read[16] = {0};
  CHECK_EQ(SetFilePointer(file, 4, NULL, FILE_BEGIN), 4);
  CHECK_EQ(ReadSome(file, read, 3), 3);
  CHECK_BYTES(read, "ora", 3);
  // Two before the end of 10 bytes is offset 8.
  CHECK_EQ(SetFilePointer(file, -2, NULL, FILE_END), 8);
  // Sixteen are asked for, but only 2 remain; the pointer is now 10.
  CHECK_EQ(ReadSome(file, read, 16), 2);
  CHECK_BYTES(read, "\r\n", 2);
  // 10 - 3 = 7.
  CHECK_EQ(SetFilePointer(file, -3, NULL, FILE_CURRENT), 7);
  SetLastError(0);
  // 7 - 8 would be -1, so the call fails and the pointer stays at 7, as the next check shows.
  CHECK_EQ(SetFilePointer(file, -8, NULL, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  CHECK_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  CHECK_EQ(SetFilePointer(file, 0, NULL, FILE_CURRENT), 7);
  SetLastError(0);
  // 3 is none of FILE_BEGIN, FILE_CURRENT or FILE_END.
  CHECK_EQ(SetFilePointer(file, 0, NULL, 3), INVALID_SET_FILE_POINTER);
  CHECK_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // Writing past the end fills the gap with zeros.
  LONG high = 0;
  // Passing &high with 0 makes the offset a 64-bit 12; the call writes the upper 32 bits, which
  // are 0, back into high.
  CHECK_EQ(SetFilePointer(file, 12, &high, FILE_BEGIN), 12);
  CHECK_EQ(high, 0);
  DWORD written = 0;
  // Writing at 12 makes the size 13 and leaves bytes 10 and 11 as zeros.
  CHECK_EQ(WriteFile(file, "!", 1, &written, NULL), TRUE);
  CHECK_EQ(GetFileSize(file, NULL), 13);
  CHECK_EQ(SetFilePointer(file, 8, NULL, FILE_BEGIN), 8);
  // From 8: "\r\n", two zeros and "!" make 5 bytes.
  CHECK_EQ(ReadSome(file, read, 16), 5);
  CHECK_BYTES(read, "\r\n\0\0!", 5);
  // Writing inside the file replaces its bytes.
  SetFilePointer(file, 0, NULL, FILE_BEGIN);
  CHECK_EQ(WriteFile(file, "W", 1, &written, NULL), TRUE);
  CHECK_EQ(ReadSome(file, read, 3), 3);
  CHECK_BYTES(read, "ell", 3);
  CHECK_EQ(FlushFileBuffers(file), TRUE);
  CHECK_EQ(CloseHandle(file), TRUE);
  CHECK_EQ(ListedSize(TEXT("io.txt")), 13);
}

void Sharing() {
  // Both readers ask only for reading and both share it, so the second open succeeds.
  HANDLE first = OpenIn(TEXT("io.txt"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  HANDLE second = OpenIn(TEXT("io.txt"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  CHECK_TRUE(first != INVALID_HANDLE_VALUE);
  CHECK_TRUE(second != INVALID_HANDLE_VALUE);
  // A writer is refused by readers that do not share writing, and a reader by a writer that
  // does not share reading; an open file is not deleted.
  SetLastError(0);
  CHECK_TRUE(OpenIn(TEXT("io.txt"), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING) ==
             INVALID_HANDLE_VALUE);
  CHECK_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  WCHAR path[MAX_PATH];
  ContentsPath(path, TEXT("io.txt"));
  SetLastError(0);
  // Deleting needs delete sharing, which neither open reader grants.
  CHECK_EQ(DeleteFileW(path), FALSE);
  CHECK_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(first);
  CloseHandle(second);

  HANDLE writer = OpenIn(TEXT("io.txt"), GENERIC_WRITE, 0, OPEN_EXISTING);
  CHECK_TRUE(writer != INVALID_HANDLE_VALUE);
  SetLastError(0);
  // The new reader shares everything, but the open writer shares nothing, so it is still refused.
  CHECK_TRUE(OpenIn(TEXT("io.txt"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    OPEN_EXISTING) == INVALID_HANDLE_VALUE);
  CHECK_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(writer);
}

// A closed handle and a null one fail every call with ERROR_INVALID_HANDLE.
void MisusedHandles() {
  HANDLE closed = OpenIn(TEXT("io.txt"), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  CHECK_EQ(CloseHandle(closed), TRUE);
  const struct {
    const WCHAR* name;
    HANDLE handle;
  } handles[] = {{TEXT("closed"), closed}, {TEXT("null"), NULL}};
  // The same five calls run for each handle, each with the last error cleared first, so that every
  // ERROR_INVALID_HANDLE belongs to its own call.
  for (const auto& h : handles) {
    ApiCheckCase(h.name);
    char bytes[4] = {0};
    DWORD count = 0;
    SetLastError(0);
    CHECK_EQ(ReadFile(h.handle, bytes, 4, &count, NULL), FALSE);
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    CHECK_EQ(WriteFile(h.handle, bytes, 4, &count, NULL), FALSE);
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    CHECK_EQ(SetFilePointer(h.handle, 0, NULL, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    CHECK_EQ(GetFileSize(h.handle, NULL), INVALID_FILE_SIZE);
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    CHECK_EQ(CloseHandle(h.handle), FALSE);
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  ApiCheckCase(NULL);
}

void RemoveFolders() {
  WCHAR path[MAX_PATH];
  // path is reused: first for inner.txt in the sub that OpenFailures made, then for each refused
  // name.
  ContentsPath(path, TEXT("sub\\inner.txt"));
  CHECK_TRUE(ApiMakeFile(path, "inner"));
  const struct {
    const WCHAR* name;
    DWORD error;
  } refused[] = {{TEXT("sub"), ERROR_DIR_NOT_EMPTY},
                 {TEXT("missing"), ERROR_FILE_NOT_FOUND},
                 {TEXT("nowhere\\missing"), ERROR_PATH_NOT_FOUND},
                 {TEXT("io.txt"), ERROR_DIRECTORY}};
  for (const auto& r : refused) {
    ApiCheckCase(r.name);
    ContentsPath(path, r.name);
    SetLastError(0);
    CHECK_EQ(RemoveDirectoryW(path), FALSE);
    CHECK_EQ(GetLastError(), r.error);
  }
  ApiCheckCase(NULL);
  // Emptying sub first is what lets RemoveDirectoryW succeed after the ERROR_DIR_NOT_EMPTY case.
  DeleteIn(TEXT("sub\\inner.txt"));
  ContentsPath(path, TEXT("sub"));
  CHECK_EQ(RemoveDirectoryW(path), TRUE);
  CHECK_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
  DeleteIn(TEXT("io.txt"));
  // This succeeds only because io.txt, d.txt and sub are all gone by now.
  CHECK_EQ(RemoveDirectoryW(contents_base), TRUE);
}

void TempPath() {
  WCHAR temp[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, temp);
  // At least 6 units, so that the desktop's check below can read the last six.
  CHECK_TRUE(length >= 6 && length < MAX_PATH);
  CHECK_EQ(length, ApiTextLength(temp));
  // A buffer without room for the terminator: the size needed, terminator included.
  WCHAR small[MAX_PATH];
  // A buffer one unit short of the terminator; for example, a length of 6 returns 7.
  CHECK_EQ(GetTempPathW(length, small), length + 1);
  CHECK_EQ(GetFileAttributesW(temp) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
#ifdef VELLORAN_DESKTOP
  // The desktop's folder lies in the user's profile, named Temp too; a device's is at the root.
  CHECK_TEXT(temp + (length >= 6 ? length - 6 : 0), TEXT("\\Temp\\"));
#else
  // On the device the whole path is just "\Temp\".
  CHECK_TEXT(temp, TEXT("\\Temp\\"));
#endif
}

}  // namespace

void ApiChecksFileContents(void) {
  ApiFilesBase(contents_base, MAX_PATH);
  // The folder must not already exist. The order of the steps below matters: io.txt from
  // WriteAndReadBack is reused up to RemoveFolders, FilePointer grows it to the 13 bytes
  // RemoveFolders expects, and sub from OpenFailures is emptied there.
  CHECK_EQ(CreateDirectoryW(contents_base, NULL), TRUE);
  WriteAndReadBack();
  Dispositions();
  OpenFailures();
  FilePointer();
  Sharing();
  MisusedHandles();
  RemoveFolders();
  TempPath();
}
