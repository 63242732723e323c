// The list view's rows: their height, where each lies, and which of them show.
#include <algorithm>

#include "controls/list_view.h"

namespace controls {

namespace {

constexpr int kRowPadding = 2;  // pixels above and below the taller of icon and text
// The icon starts 2 pixels into the row, and the label kLabelGap past the icon; with 16-pixel
// icons the label starts at 2 + 16 + 2 = 20.
constexpr int kIconLeft = 2;
constexpr int kLabelGap = 2;

int ItemCount(const ListViewData& data) {
  return static_cast<int>(data.items.size());
}

// 0 with no small image list or when its size cannot be read, so the label then starts at 4.
int IconWidth(const ListViewData& data) {
  int cx = 0, cy = 0;
  return data.small_images && ImageList_GetIconSize(data.small_images, &cx, &cy) ? cx : 0;
}

// "Ag" spans both a capital's height and a descender. With 16-pixel icons and 13-pixel text, the
// row is 16 + 2*2 = 20. The floor of 1 keeps the height above 0 for the divisions in CountPerPage
// and ItemAt.
int MeasureRowHeight(HWND window, const ListViewData& data) {
  int cx = 0, icon = 0;
  if (data.small_images) ImageList_GetIconSize(data.small_images, &cx, &icon);
  int text = 0;
  if (HDC dc = GetDC(window)) {
    SelectControlFont(window, dc);
    SIZE size{};
    if (GetTextExtentPoint32W(dc, u"Ag", 2, &size)) text = size.cy;
    ReleaseDC(window, dc);
  }
  return std::max({icon, text, 1}) + 2 * kRowPadding;
}

// With 10 items and 4 whole rows per page, the last first row is 6.
int LastTop(HWND window, ListViewData& data) {
  return std::max(0, ItemCount(data) - CountPerPage(window, data));
}

}  // namespace

ListViewData* ListViewOf(HWND window) {
  return DataOf<ListViewData>(window);
}

int RowHeight(HWND window, ListViewData& data) {
  // 0 means not yet measured; font, size and image-list changes reset it.
  if (data.row_height == 0) data.row_height = MeasureRowHeight(window, data);
  return data.row_height;
}

int CountPerPage(HWND window, ListViewData& data) {
  RECT client = Wm().ClientRect(window);
  // A partly shown row is not counted: 90 / 20 gives 4.
  return std::max(1, static_cast<int>(client.bottom / RowHeight(window, data)));
}

int RowWidth(HWND window, const ListViewData& data) {
  if (data.columns.empty()) return Wm().ClientRect(window).right;
  int width = 0;
  for (const ListViewColumn& column : data.columns) width += column.width;
  return width;
}

bool ItemRect(HWND window, ListViewData& data, int index, int part, RECT* rect) {
  // Rows above the first row shown get negative coordinates; with a height of 20 and top 3, item 5
  // lies from 40 to 60.
  if (index < 0 || index >= ItemCount(data) || !rect) return false;
  int height = RowHeight(window, data);
  int top = (index - data.top) * height;
  RECT row{0, top, RowWidth(window, data), top + height};
  int icon_right = kIconLeft + IconWidth(data);
  switch (part) {
    case LVIR_BOUNDS: *rect = row; return true;
    case LVIR_ICON: *rect = RECT{kIconLeft, row.top, icon_right, row.bottom}; return true;
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS:
      *rect = RECT{icon_right + kLabelGap, row.top, std::max(row.right, icon_right + kLabelGap),
                   row.bottom};
      if (part == LVIR_SELECTBOUNDS) rect->left = kIconLeft;
      return true;
    default: return false;
  }
}

int ItemAt(HWND window, ListViewData& data, POINT client) {
  if (client.x < 0 || client.y < 0 || client.x >= RowWidth(window, data)) return -1;
  // y is known non-negative, so the division rounds down: y 45, height 20 and top 3 give item 5.
  int index = data.top + client.y / RowHeight(window, data);
  return index < ItemCount(data) ? index : -1;
}

void UpdateScrollBar(HWND window, ListViewData& data) {
  wm::Window* w = Wm().Get(window);
  if (!w) return;
  RECT client = Wm().ClientRect(window);
  bool needed = !(w->style & LVS_NOSCROLL) &&
                static_cast<long long>(ItemCount(data)) * RowHeight(window, data) > client.bottom;
  if (needed != ((w->style & WS_VSCROLL) != 0)) {
    // Showing or hiding the bar changes the client area, so top is clamped only after the toggle.
    w->style ^= WS_VSCROLL;  // the client area narrows or widens by the bar
    Wm().Invalidate(window, true);
  }
  // When the rows fit, LastTop is 0 and the list shows from its first row. With LVS_NOSCROLL it
  // can stay above 0.
  data.top = std::clamp(data.top, 0, LastTop(window, data));
  if (!needed) return;
  // A page of CountPerPage rows over the range 0 to count-1 lets the thumb reach count - page,
  // which equals LastTop.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  ItemCount(data) - 1,
                  static_cast<UINT>(CountPerPage(window, data)),
                  data.top,
                  0};
  SetScrollInfo(window, SB_VERT, &info, FALSE);
}

void ScrollTo(HWND window, ListViewData& data, int top) {
  top = std::clamp(top, 0, LastTop(window, data));
  if (top == data.top) return;
  data.top = top;
  // The position is clamped before it is stored, and the bar is redrawn only when the first row
  // actually moves.
  SetScrollPos(window, SB_VERT, top, TRUE);
  Wm().Invalidate(window, true);
}

void EnsureVisible(HWND window, ListViewData& data, int index) {
  if (index < 0 || index >= ItemCount(data)) return;
  int page = CountPerPage(window, data);
  // It scrolls as little as needed: with top 3, 4 rows per page and index 9, the new top is 9 - 4
  // + 1 = 6.
  if (index < data.top)
    ScrollTo(window, data, index);
  else if (index >= data.top + page)
    ScrollTo(window, data, index - page + 1);
}

LRESULT ListViewVScroll(HWND window, WPARAM code) {
  ListViewData* data = ListViewOf(window);
  if (!data) return 0;
  int page = CountPerPage(window, *data);
  switch (LOWORD(code)) {
    case SB_LINEUP: ScrollTo(window, *data, data->top - 1); break;
    case SB_LINEDOWN: ScrollTo(window, *data, data->top + 1); break;
    case SB_PAGEUP: ScrollTo(window, *data, data->top - page); break;
    case SB_PAGEDOWN: ScrollTo(window, *data, data->top + page); break;
    case SB_THUMBTRACK:
    // The thumb position is 16-bit, and ScrollTo clamps it.
    case SB_THUMBPOSITION: ScrollTo(window, *data, HIWORD(code)); break;
    case SB_TOP: ScrollTo(window, *data, 0); break;
    case SB_BOTTOM: ScrollTo(window, *data, LastTop(window, *data)); break;
    default: break;
  }
  return 0;
}

}  // namespace controls
