// The list view control ("SysListView32") in its report view: one row per item, each its small
// icon and its text, a scroll bar when the rows outgrow the control, a tap or the up and down
// keys selecting an item. It destroys its image lists with itself unless LVS_SHAREIMAGELISTS.
// Unlike the device: every view is drawn as the report view; no column header is drawn; a
// list without columns shows its rows as wide as the control; sub-items hold no text; no
// LVN_ITEMCHANGING, LVN_INSERTITEM or LVN_DELETEITEM is sent.
#include "controls/list_view.h"

namespace controls {

namespace {

LRESULT OnListViewCreate(HWND window) {
  wm::Window* w = Wm().Get(window);
  if (!w) return -1;
  w->style &= ~WS_VSCROLL;  // the control shows its bar when its rows need it
  w->extension = std::make_unique<ListViewData>();
  return 0;
}

LRESULT OnListViewDestroy(HWND window) {
  wm::Window* w = Wm().Get(window);
  ListViewData* data = ListViewOf(window);
  if (!w || !data || (w->style & LVS_SHAREIMAGELISTS)) return 0;
  if (data->small_images) ImageList_Destroy(data->small_images);
  if (data->normal_images && data->normal_images != data->small_images)
    ImageList_Destroy(data->normal_images);
  data->small_images = data->normal_images = nullptr;
  return 0;
}

// A new font or size changes the rows' height or the rows that fit.
LRESULT OnLayoutChange(HWND window) {
  if (ListViewData* data = ListViewOf(window)) {
    data->row_height = 0;
    UpdateScrollBar(window, *data);
  }
  Wm().Invalidate(window, true);
  return 0;
}

}  // namespace

LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnListViewCreate(window);
    case WM_DESTROY: return OnListViewDestroy(window);
    case WM_PAINT: return ListViewPaint(window);
    case WM_SIZE: return OnLayoutChange(window);
    case WM_SETFONT:
      DefControlProc(window, message, wParam, lParam, {});
      return OnLayoutChange(window);
    case WM_LBUTTONDOWN: return ListViewTap(window, lParam);
    case WM_KEYDOWN: return ListViewKeyDown(window, wParam);
    case WM_VSCROLL: return ListViewVScroll(window, wParam);
    default: break;
  }
  if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
    return ListViewMessage(window, message, wParam, lParam);
  if (message >= WM_USER) return 0;
  // The selection shows differently with the focus.
  return DefControlProc(window, message, wParam, lParam, {.shows_focus = true});
}

}  // namespace controls
