// The API checks of tests/api as a desktop console program: every group in turn, each check's
// answer on its own line, then the checks that differ. Its exit code is the number of them.
#include <windows.h>
#include <stdio.h>

#include "api_checks.h"

int wmain() {
  const struct {
    const char* name;
    ApiCheckGroup run;
  } groups[] = {{"registry", ApiChecksRegistry},  {"files", ApiChecksFiles},
                {"format", ApiChecksFormat},      {"windows", ApiChecksWindows},
                {"menus", ApiChecksMenus},        {"list_view", ApiChecksListView},
                {"draw_text", ApiChecksDrawText}, {"file_contents", ApiChecksFileContents}};
  int run = 0, failed = 0;
  for (const auto& group : groups) {
    ApiChecksBegin(group.name);
    group.run();
    ApiCheckTotals totals = ApiChecksTotals();
    printf("== %s: %d checks, %d differ\n%s", group.name, totals.run, totals.failed,
           ApiChecksFailures());
    run += totals.run;
    failed += totals.failed;
  }
  printf("== %d checks, %d differ\n", run, failed);
  fflush(stdout);
  return failed;
}
