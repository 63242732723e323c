// The API checks of tests/api on the simulated device: each group runs inside a device process,
// as the program's code does, and fails listing every check whose answer differs. The same
// checks build for desktop Windows as targets/win32/api_suite (run under Wine).
#include <gtest/gtest.h>

#include <stdio.h>

#include "api_checks.h"
#include "device/device.h"
#include "storage/filesystem.h"
#include "support/device_fixture.h"

// The device's side of what the checks need from each side.
void ApiFilesBase(WCHAR* base, size_t size) {
  ApiJoin(base, size, TEXT("\\Temp\\VelloranApiChecks"), NULL);
}

// The device's API has no CreateFileW yet: the file is written through its storage.
bool ApiMakeFile(const WCHAR* path, const char* bytes) {
  return device::Device::Current().files().WriteFile(path, bytes);
}

// The device's API has no RemoveDirectoryW: the folder goes with the test's image.
void ApiRemoveFolder(const WCHAR*) {}

namespace {

class ApiSuite : public DeviceTest {
 protected:
  void Run(const char* name, ApiCheckGroup group) {
    Boot();
    RunInProcess([&] {
      ApiChecksBegin(name);
      group();
      return 0;
    });
    ApiCheckTotals totals = ApiChecksTotals();
    printf("== %s: %d checks, %d differ\n", name, totals.run, totals.failed);
    EXPECT_GT(totals.run, 0) << name << ": no check ran";
    EXPECT_EQ(totals.failed, 0) << name << ": " << totals.failed << " of " << totals.run
                                << " checks differ:\n"
                                << ApiChecksFailures();
  }
};

TEST_F(ApiSuite, Registry) {
  Run("registry", ApiChecksRegistry);
}

TEST_F(ApiSuite, Files) {
  Run("files", ApiChecksFiles);
}

TEST_F(ApiSuite, Format) {
  Run("format", ApiChecksFormat);
}

TEST_F(ApiSuite, FileContents) {
  GTEST_SKIP() << "the device's API has no CreateFileW, ReadFile or WriteFile: the file contents "
                  "checks run on the desktop only";
}

}  // namespace
