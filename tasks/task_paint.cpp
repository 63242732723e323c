#include "tasks/task_paint.h"

#include "app/app_state.h"

namespace {

// Word break, expand tabs, no prefix characters: every text of the list is drawn so.
constexpr UINT ListTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
constexpr int IconSize = 16;
constexpr int TitleIndent = 25;
constexpr int HeaderIconX = 95;
constexpr int ModeTextX = 112;

void FillCursor(HBRUSH brush) {
  FillRect(AppState.PaintDC, &AppState.PaintCursor, brush);
}

}  // namespace

void PaintTaskHeader(int height) {
  HDC dc = AppState.PaintDC;
  LONG right = AppState.PaintCursor.right;
  RECT strip = {0, 0, right, height};
  FillRect(dc, &strip, AppState.ButtonFaceBrush);
  SetTextColor(dc, HeaderTextColour);
  RECT label = {10, 2, right, height};
  DrawTextW(dc, TEXT("Running..."), -1, &label, ListTextFormat);
  SetTextColor(dc, 0);
  DrawIconEx(dc, HeaderIconX, 2, AppState.HeaderIcon, IconSize, IconSize, 0, NULL, DI_NORMAL);
  RECT mode = {ModeTextX, 2, right, height};
  LPCWSTR modeText = IsFlagSet(StopMode) ? TEXT("STOP mode") : TEXT("ACTIVATE mode");
  DrawTextW(dc, modeText, -1, &mode, ListTextFormat);
  AppState.RowHits[0].id = HeaderHit;
  AppState.RowHits[0].rect = strip;
  // A one-pixel line along the header's last row closes it.
  Rectangle(dc, 0, height - 1, right, height);
}

int DrawTaskCell(RECT r, LPCWSTR title, LPCWSTR marker, COLORREF titleColour, COLORREF markerColour,
                 HICON icon) {
  HDC dc = AppState.PaintDC;
  if (icon != NULL) {
    DrawIconEx(dc, r.left, r.top + 1, icon, IconSize, IconSize, 0, NULL, DI_NORMAL);
  }
  RECT t = r;
  t.left += TitleIndent;
  SetTextColor(dc, titleColour);
  LPCWSTR text = title != NULL ? title : TEXT("");
  // Measuring moves t.right to the end of a one-line title, where the marker follows.
  DrawTextW(dc, text, -1, &t, ListTextFormat | DT_CALCRECT);
  DrawTextW(dc, text, -1, &t, ListTextFormat);
  HGDIOBJ kept = SelectObject(dc, AppState.MarkerFont);
  SetTextColor(dc, markerColour);
  RECT markerRect = {t.right, r.top, r.right, r.bottom};
  DrawTextW(dc, marker, -1, &markerRect, ListTextFormat);
  SelectObject(dc, kept);
  return RowHeight;
}

int PaintTaskRow(LONG index) {
  RECT& cursor = AppState.PaintCursor;
  if (index < 0) {
    GetClientRect(AppState.MainWindow, &cursor);
    cursor.top += HeaderHeight;
    AppState.PaintLimit = cursor.bottom - 2;
    AppState.RowSlot = 1;
    AppState.RowHits[1].id = EndOfHits;
    PaintTaskHeader(HeaderHeight);
    return 1;
  }
  if (cursor.top >= AppState.PaintLimit) return 0;
  LONG slot = AppState.RowSlot;
  // The row's entry and the end mark behind it must stay where the hit test looks.
  if (slot > MaxPaintedRows) return 0;
  const IconItem* task = ItemAt(&AppState.TaskList, static_cast<UINT>(index));
  if (task == NULL) return 0;
  cursor.left = 0;
  FillCursor(slot % 2 != 0 ? AppState.PaleBrush : AppState.WhiteBrush);
  RowHit& hit = AppState.RowHits[slot];
  hit.rect = cursor;
  cursor.left = 4;
  int height = task->Hidden ? DrawTaskCell(cursor, task->Title, TEXT("*"), HiddenTitleColour,
                                           HiddenMarkerColour, task->Icon)
                            : DrawTaskCell(cursor, task->Title, TEXT(""), 0, 0, task->Icon);
  cursor.top += height;
  cursor.left = 0;
  hit.rect.bottom = cursor.top < AppState.PaintLimit ? cursor.top : AppState.PaintLimit;
  hit.id = index;
  AppState.RowSlot = slot + 1;
  AppState.RowHits[slot + 1].id = EndOfHits;
  return 1;
}

void PaintTaskList() {
  HWND window = AppState.MainWindow;
  // Drawing goes through GetDC so that it reaches the whole client area also outside a paint
  // message; the paint cycle only validates the window.
  AppState.PaintDC = GetDC(window);
  PAINTSTRUCT paint;
  memset(&paint, 0, sizeof(paint));
  BeginPaint(window, &paint);
  SetBkMode(AppState.PaintDC, TRANSPARENT);
  PaintTaskRow(-1);
  LONG count = static_cast<LONG>(ItemCount(&AppState.TaskList));
  LONG first = AppState.FirstVisibleTask > 0 ? AppState.FirstVisibleTask : 0;
  LONG stop = first;
  while (stop < count && PaintTaskRow(stop)) stop++;
  // The rows drawn less one; -1 when none was drawn.
  AppState.PageRows = stop - first - 1;
  FillCursor(AppState.WhiteBrush);
  EndPaint(window, &paint);
  ReleaseDC(window, AppState.PaintDC);
  AppState.PaintDC = NULL;
}
