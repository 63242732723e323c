// Missing names and buffers, stale and made-up search handles and unreadable shortcuts at the
// storage calls: each is refused with the device's failure value and last error.
#include <new>
#include <shellapi.h>
#include <stdexcept>

#include "storage/api_common.h"
#include "support/device_fixture.h"
#include "support/refusal_table.h"

namespace {

class StorageRefusalTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    device().PrepareImage();
  }
};

TEST_F(StorageRefusalTest, MissingBuffersAndBadSearchHandlesAreRefused) {
  WIN32_FIND_DATAW data;
  HANDLE stale = FindFirstFileW(u"\\Windows\\*.*", &data);
  ASSERT_NE(stale, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(FindClose(stale));
  HANDLE live = FindFirstFileW(u"\\Windows\\*.*", &data);
  ASSERT_NE(live, INVALID_HANDLE_VALUE);
  HANDLE made_up = reinterpret_cast<HANDLE>(uintptr_t{0x1234});
  ExpectRefusals({
      {REFUSED(GetFileAttributesW(nullptr)), INVALID_FILE_ATTRIBUTES, ERROR_INVALID_PARAMETER},
      {REFUSED(FindFirstFileW(nullptr, &data)), Returned(INVALID_HANDLE_VALUE),
       ERROR_INVALID_PARAMETER},
      {REFUSED(FindFirstFileW(u"\\Windows\\*.*", nullptr)), Returned(INVALID_HANDLE_VALUE),
       ERROR_INVALID_PARAMETER},
      {REFUSED(FindNextFileW(live, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(FindNextFileW(stale, &data)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(FindNextFileW(made_up, &data)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(FindClose(stale)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(FindClose(made_up)), FALSE, ERROR_INVALID_HANDLE},
      {REFUSED(DeleteFileW(nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(CreateDirectoryW(nullptr, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
  });
  EXPECT_TRUE(FindNextFileW(live, &data)) << "the live search goes on";
  EXPECT_TRUE(FindClose(live));
}

TEST_F(StorageRefusalTest, MissingNamesAndUnreadableShortcutsAreRefused) {
  ASSERT_TRUE(device().files().WriteFile(u"\\Temp\\broken.lnk", "no shortcut"));
  WCHAR target[MAX_PATH] = u"untouched";
  WCHAR name[] = u"\\Temp\\new.lnk";
  WCHAR calc[] = u"\\Windows\\calc.exe";
  WCHAR empty[] = u"";
  ExpectRefusals({
      {REFUSED(SHGetShortcutTarget(nullptr, target, MAX_PATH)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(SHGetShortcutTarget(u"\\Temp\\broken.lnk", nullptr, MAX_PATH)), FALSE,
       ERROR_INVALID_PARAMETER},
      {REFUSED(SHGetShortcutTarget(u"\\Temp\\broken.lnk", target, 0)), FALSE,
       ERROR_INVALID_PARAMETER},
      {REFUSED(SHGetShortcutTarget(u"\\Temp\\broken.lnk", target, MAX_PATH)), FALSE,
       ERROR_BAD_FORMAT},
      {REFUSED(SHGetShortcutTarget(u"\\Nowhere\\a.lnk", target, MAX_PATH)), FALSE,
       ERROR_PATH_NOT_FOUND},
      {REFUSED(SHCreateShortcut(nullptr, calc)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(SHCreateShortcut(name, nullptr)), FALSE, ERROR_INVALID_PARAMETER},
      {REFUSED(SHCreateShortcut(name, empty)), FALSE, ERROR_INVALID_PARAMETER},
  });
  EXPECT_EQ(std::u16string(target), u"untouched");
  EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << "no shortcut was made";
}

}  // namespace
