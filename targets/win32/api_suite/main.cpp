// The API checks of tests/api as a desktop console program: every group in turn, each check's
// answer on its own line, then the checks that differ. Its exit code is the number of them.
#include <windows.h>
#include <stdio.h>

#include "api_checks.h"

void ApiFilesBase(WCHAR* base, size_t size) {
  WCHAR temp[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) temp[0] = 0;
  ApiJoin(base, size, temp, TEXT("VelloranApiChecks"));
}

bool ApiMakeFile(const WCHAR* path, const char* bytes) {
  HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = 0;
  while (bytes[size]) ++size;
  DWORD written = 0;
  BOOL wrote = WriteFile(file, bytes, size, &written, NULL);
  CloseHandle(file);
  return wrote && written == size;
}

void ApiRemoveFolder(const WCHAR* path) {
  RemoveDirectoryW(path);
}

int wmain() {
  const struct {
    const char* name;
    ApiCheckGroup run;
  } groups[] = {{"registry", ApiChecksRegistry},
                {"files", ApiChecksFiles},
                {"format", ApiChecksFormat},
                {"windows", ApiChecksWindows},
                {"menus", ApiChecksMenus},
                {"list_view", ApiChecksListView},
                {"draw_text", ApiChecksDrawText},
                {"file_contents", ApiChecksFileContents}};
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
