// Painting the list view: a background, then each row that shows, its small icon and its label
// in the control's font; the selected rows' labels highlighted. Only the rows inside the client
// area are drawn, so a long list paints as fast as a short one.
#include <algorithm>

#include "controls/list_view.h"

namespace controls {

namespace {

constexpr int kLabelIndent = 2;  // pixels between the label's left edge and its text

bool HasFocus(HWND window) {
  return GetFocus() == window;
}

// Where the selection shows: in the highlight colours while the control has the focus (or
// always with LVS_SHOWSELALWAYS), in the button face otherwise.
bool ShowsHighlight(HWND window) {
  wm::Window* w = Wm().Get(window);
  return HasFocus(window) || (w && (w->style & LVS_SHOWSELALWAYS));
}

void PaintRow(HWND window, ListViewData& data, HDC dc, int index, bool highlight) {
  const ListViewItem& item = data.items[static_cast<size_t>(index)];
  RECT icon, label;
  ItemRect(window, data, index, LVIR_ICON, &icon);
  ItemRect(window, data, index, LVIR_LABEL, &label);
  if (data.small_images) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(data.small_images, &cx, &cy);
    int y = icon.top + (icon.bottom - icon.top - cy) / 2;
    ImageList_Draw(data.small_images, item.image, dc, icon.left, y, ILD_TRANSPARENT);
  }
  bool selected = item.state & LVIS_SELECTED;
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  if (selected) {
    FillRect(dc, &label, GetSysColorBrush(highlight ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (highlight) text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  SetTextColor(dc, text);
  RECT room = label;
  room.left += kLabelIndent;
  DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &room,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

LRESULT ListViewPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  ListViewData* data = ListViewOf(window);
  if (dc && data) {
    RECT client = Wm().ClientRect(window);
    HBRUSH background = CreateSolidBrush(data->background);
    FillRect(dc, &client, background);
    DeleteObject(background);
    SelectControlFont(window, dc);
    SetBkMode(dc, TRANSPARENT);
    bool highlight = ShowsHighlight(window);
    int count = static_cast<int>(data->items.size());
    int last = std::min(count, data->top + CountPerPage(window, *data) + 1);
    for (int i = data->top; i < last; ++i) PaintRow(window, *data, dc, i, highlight);
  }
  EndPaint(window, &paint);
  return 0;
}

}  // namespace controls
