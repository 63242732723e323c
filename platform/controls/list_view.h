// The list view's data and the parts of it that its files share: the items and columns, the
// rows' geometry and scrolling, painting, and changes of item state told to the parent.
#pragma once
#include <commctrl.h>

#include <string>
#include <vector>

#include "controls/control_common.h"

namespace controls {

struct ListViewItem {
  std::u16string text;
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;
};

struct ListViewColumn {
  int format = LVCFMT_LEFT;
  int width = 0;
  std::u16string text;
};

struct ListViewData : wm::WindowExtension {
  std::vector<ListViewItem> items;
  std::vector<ListViewColumn> columns;
  HIMAGELIST small_images = nullptr;
  HIMAGELIST normal_images = nullptr;
  COLORREF background = RGB(255, 255, 255);
  int top = 0;  // the first row shown
  // Grows with every change of which items there are or of their order, so that code that
  // told the parent of a change can see whether the parent remade the list meanwhile.
  unsigned generation = 0;
  int row_height = 0;  // 0 until measured with the control's font and image size
};

ListViewData* ListViewOf(HWND window);

// --- Geometry and scrolling (list_view_layout.cpp) -------------------------------------------
int RowHeight(HWND window, ListViewData& data);
// Rows that fit the client area whole (at least 1).
int CountPerPage(HWND window, ListViewData& data);
// The width of a row: the columns' widths together, or the client's width with no column.
int RowWidth(HWND window, const ListViewData& data);
// The rectangle of an item's part (LVIR_*), in client coordinates; false for a bad index.
bool ItemRect(HWND window, ListViewData& data, int index, int part, RECT* rect);
// The item at a client point, or -1.
int ItemAt(HWND window, ListViewData& data, POINT client);
// Shows or hides the scroll bar as the rows need it and clamps the first row shown.
void UpdateScrollBar(HWND window, ListViewData& data);
// Makes a row the first shown (clamped) and repaints.
void ScrollTo(HWND window, ListViewData& data, int top);
void EnsureVisible(HWND window, ListViewData& data, int index);
LRESULT ListViewVScroll(HWND window, WPARAM code);

// --- Items and columns (list_view_items.cpp) -------------------------------------------------
// The list-view messages; 0 for those it does not know.
LRESULT ListViewMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- State changes and input (list_view_input.cpp) -------------------------------------------
// Changes an item's state in the bits of `mask` and tells the parent (LVN_ITEMCHANGED) when it
// changed. False when the parent remade the list or destroyed the control meanwhile, so that
// the caller stops what it was doing with the old items.
bool ChangeItemState(HWND window, int index, UINT state, UINT mask);
// LVM_SETITEMSTATE: one item, or every item for -1; a single-selection list keeps one selected
// item and every list one focused item.
LRESULT SetItemState(HWND window, int index, const LVITEMW& item);
LRESULT ListViewTap(HWND window, LPARAM where);
LRESULT ListViewKeyDown(HWND window, WPARAM key);

// --- Painting (list_view_paint.cpp) ----------------------------------------------------------
LRESULT ListViewPaint(HWND window);

}  // namespace controls
