#include "tasks/task_scroll.h"

#include "app/app_state.h"
#include "tasks/task_paint.h"

namespace {

LONG Clamp(LONG value, LONG low, LONG high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

// The rows a page moves: P - 1, so that a row stays in view, but never fewer than one, so that
// a window that shows one or two rows still pages (and never the wrong way).
LONG PageStep(LONG page) {
  return page - 1 > 1 ? page - 1 : 1;
}

// The offset a scroll code asks for, before it is brought into the list. span is n - P, the
// number of rows the list can move; a thumb position says how far along that span to go.
LONG RequestedOffset(UINT code, LONG thumb, LONG first, LONG page, LONG count, LONG span) {
  switch (code) {
    case SB_LINEUP: return first - 1;
    case SB_LINEDOWN: return first + 1;
    case SB_PAGEUP: return first - PageStep(page);
    case SB_PAGEDOWN: return first + PageStep(page);
    // The list may have shrunk since the last paint: with nothing to move over, the thumb
    // goes to the top. A position outside the bar's range counts as its nearest end.
    case SB_THUMBPOSITION:
      return span > 0 ? span * Clamp(thumb, 0, ScrollPositionMax) / ScrollPositionMax : 0;
    case SB_TOP: return 0;
    default: return count;  // SB_BOTTOM
  }
}

// The bar's position for an offset: a percentage of the span, kept in 0..100. Without a span
// to move over the bar shows the top, or the bottom once the list was moved past its end.
int ScrollPosition(LONG first, LONG span) {
  if (span <= 0) return first > 0 ? ScrollPositionMax : 0;
  return static_cast<int>(Clamp(first * ScrollPositionMax / span, 0, ScrollPositionMax));
}

void SetScrollPosition(HWND window, int position) {
  SCROLLINFO info;
  memset(&info, 0, sizeof(info));
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

}  // namespace

LRESULT ScrollTaskList(HWND window, WPARAM parameter) {
  UINT code = LOWORD(parameter);
  if (code > SB_ENDSCROLL || code == SB_THUMBTRACK || code == SB_ENDSCROLL) return 0;
  LONG count = static_cast<LONG>(ItemCount(&AppState.TaskList));
  LONG page = AppState.PageRows;
  LONG span = count - page;
  LONG thumb = static_cast<SHORT>(HIWORD(parameter));
  LONG wanted = RequestedOffset(code, thumb, AppState.FirstVisibleTask, page, count, span);
  AppState.FirstVisibleTask = Clamp(wanted, 0, count > 0 ? count - 1 : 0);
  SetScrollPosition(window, ScrollPosition(AppState.FirstVisibleTask, span));
  PaintTaskList();
  return 0;
}

void ResetTaskScroll(HWND window) {
  AppState.FirstVisibleTask = 0;
  SetScrollPos(window, SB_VERT, 0, TRUE);
}
