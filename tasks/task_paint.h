// Painting of the task list in the main window: a header strip with "Running...", the header
// icon and the tap mode, then one row per task from FirstVisibleTask on alternating backgrounds.
// Each pass records a hit entry per strip in RowHits and the page value PageRows.
#pragma once
#include <windows.h>

constexpr int HeaderHeight = 18;
constexpr int RowHeight = 18;
// Row colours: the first row under the header is pale cyan, the next white, and so on.
constexpr COLORREF PaleRowColour = RGB(200, 255, 255);
constexpr COLORREF HiddenTitleColour = RGB(137, 137, 137);
constexpr COLORREF HiddenMarkerColour = RGB(100, 100, 100);
constexpr COLORREF HeaderTextColour = 0x7F0000;
// The hit test looks at the first HitTestEntries entries of RowHits, so rows are painted only
// while each can get an entry there: the header, at most MaxPaintedRows rows, the end mark.
constexpr int HitTestEntries = 20;
constexpr int MaxPaintedRows = HitTestEntries - 1;
constexpr LONG EndOfHits = -2;
constexpr LONG HeaderHit = -1;

// Paints the whole task list: the header strip and one row per task from FirstVisibleTask.
void PaintTaskList();
// A negative index starts a pass and returns 1. A task index paints that task's row and returns
// 1, or returns 0 without drawing when no room (or no hit entry) is left.
int PaintTaskRow(LONG index);
void PaintTaskHeader(int height);
// Draws a row's icon, title and marker inside r; returns the row height.
int DrawTaskCell(RECT r, LPCWSTR title, LPCWSTR marker, COLORREF titleColour, COLORREF markerColour,
                 HICON icon);
