// A small harness for the API checks that run on both targets: on the simulated device (inside
// a device process, wrapped by GoogleTest) and on desktop Windows (a console program for Wine).
// The checks use only the API's names, so the same source answers on both; every check prints
// one line with its answer, so the two outputs can be compared line by line.
#pragma once
#include <windows.h>

// VELLORAN_DESKTOP is defined by the desktop build. Where Windows CE and the desktop differ in
// a documented way, a check names the device's value unless it is defined.

// One group of checks, run in one go.
typedef void (*ApiCheckGroup)(void);

struct ApiCheckTotals {
  int run;
  int failed;
};

// Starts a new group: counts and the failure list start again.
void ApiChecksBegin(const char* group);
ApiCheckTotals ApiChecksTotals(void);
// Every failed check of the group since ApiChecksBegin, one line each.
const char* ApiChecksFailures(void);

bool ApiCheckNumber(const char* file, int line, const char* what, long long actual,
                    long long expected);
bool ApiCheckText(const char* file, int line, const char* what, const WCHAR* actual,
                  const WCHAR* expected);
bool ApiCheckBytes(const char* file, int line, const char* what, const void* actual,
                   const void* expected, size_t size);

// Names the case that the following checks belong to (a row of a table), shown on their lines;
// null names none.
void ApiCheckCase(const WCHAR* name);

// Integers, error codes, BOOLs, handles compared as numbers.
#define CHECK_EQ(actual, expected) \
  ApiCheckNumber(__FILE__, __LINE__, #actual, (long long)(actual), (long long)(expected))
#define CHECK_TRUE(condition) ApiCheckNumber(__FILE__, __LINE__, #condition, (condition) ? 1 : 0, 1)
// WCHAR texts compared unit by unit up to their terminators.
#define CHECK_TEXT(actual, expected) ApiCheckText(__FILE__, __LINE__, #actual, (actual), (expected))
#define CHECK_BYTES(actual, expected, size) \
  ApiCheckBytes(__FILE__, __LINE__, #actual, (actual), (expected), (size))

// Small WCHAR helpers, so that the checks need no C runtime of either side.
size_t ApiTextLength(const WCHAR* text);
// Copies `a` then `b` (either may be null) into `out` of `size` units, cutting to fit.
void ApiJoin(WCHAR* out, size_t size, const WCHAR* a, const WCHAR* b);

// What the file checks make and remove, with the API's own calls.
// The folder the file checks may make and fill (its parent exists, it need not).
void ApiFilesBase(WCHAR* base, size_t size);
// Makes a file holding `bytes`, for the searches to find.
bool ApiMakeFile(const WCHAR* path, const char* bytes);
// Removes a folder the checks made, once it is empty.
void ApiRemoveFolder(const WCHAR* path);

// The groups.
void ApiChecksRegistry(void);
void ApiChecksFiles(void);
void ApiChecksFormat(void);
void ApiChecksFileContents(void);
void ApiChecksWindows(void);
void ApiChecksMenus(void);
void ApiChecksListView(void);
void ApiChecksDrawText(void);
