// The API checks of tests/api on the simulated device: each group runs inside a device process,
// as the program's code does, and fails listing every check whose answer differs. The same
// checks build for desktop Windows as targets/win32/api_suite (run under Wine).
#include <gtest/gtest.h>

#include <stdio.h>

#include "api_checks.h"
#include "support/device_fixture.h"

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

TEST_F(ApiSuite, Windows) {
  Run("windows", ApiChecksWindows);
}

TEST_F(ApiSuite, Menus) {
  Run("menus", ApiChecksMenus);
}

TEST_F(ApiSuite, ListView) {
  Run("list_view", ApiChecksListView);
}

TEST_F(ApiSuite, DrawText) {
  Run("draw_text", ApiChecksDrawText);
}

TEST_F(ApiSuite, FileContents) {
  Run("file_contents", ApiChecksFileContents);
}

}  // namespace
