// The list view's item states and what changes them: the program's LVM_SETITEMSTATE, a tap on
// an item, the up and down keys. Each change is told to the parent with LVN_ITEMCHANGED as it
// happens. The parent may remake the list (or destroy it) from inside that notification, so
// after each one the control looks itself up again and stops when its items are not the ones
// it was changing.
#include <algorithm>

#include "controls/list_view.h"

namespace controls {

namespace {

constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

void NotifyItemChanged(HWND window, int index, UINT old_state, UINT new_state, LPARAM param) {
  wm::Window* w = Wm().Get(window);
  if (!w || !w->is_child()) return;
  NMLISTVIEW change{};
  change.hdr.hwndFrom = window;
  change.hdr.idFrom = static_cast<UINT_PTR>(w->id);
  change.hdr.code = LVN_ITEMCHANGED;
  change.iItem = index;
  change.uNewState = new_state;
  change.uOldState = old_state;
  change.uChanged = LVIF_STATE;
  change.lParam = param;
  Wm().Send(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&change));
}

bool IsSingleSelection(HWND window) {
  wm::Window* w = Wm().Get(window);
  return w && (w->style & LVS_SINGLESEL);
}

// Takes the bits of `mask` off every item but `keep`; false when the list was remade.
bool ClearOthers(HWND window, int keep, UINT mask) {
  ListViewData* data = ListViewOf(window);
  if (!data) return false;
  unsigned generation = data->generation;
  for (size_t i = 0; i < data->items.size(); ++i) {
    if (static_cast<int>(i) == keep || !(data->items[i].state & mask)) continue;
    if (!ChangeItemState(window, static_cast<int>(i), 0, mask)) return false;
    data = ListViewOf(window);
    if (!data || data->generation != generation) return false;
  }
  return true;
}

// Makes one item the selected and focused one, as a tap or a key does.
void SelectOnly(HWND window, int index) {
  if (!ClearOthers(window, index, kSelectedAndFocused)) return;
  if (!ChangeItemState(window, index, kSelectedAndFocused, kSelectedAndFocused)) return;
  if (ListViewData* data = ListViewOf(window)) EnsureVisible(window, *data, index);
}

}  // namespace

bool ChangeItemState(HWND window, int index, UINT state, UINT mask) {
  ListViewData* data = ListViewOf(window);
  if (!data || index < 0 || index >= static_cast<int>(data->items.size())) return false;
  ListViewItem& item = data->items[static_cast<size_t>(index)];
  UINT old_state = item.state;
  item.state = (old_state & ~mask) | (state & mask);
  if (item.state == old_state) return true;
  UINT new_state = item.state;
  LPARAM param = item.param;
  unsigned generation = data->generation;
  Wm().Invalidate(window, true);
  NotifyItemChanged(window, index, old_state, new_state, param);
  data = ListViewOf(window);
  return data && data->generation == generation;
}

LRESULT SetItemState(HWND window, int index, const LVITEMW& item) {
  ListViewData* data = ListViewOf(window);
  if (!data || index < -1 || index >= static_cast<int>(data->items.size())) return FALSE;
  UINT mask = item.stateMask, state = item.state;
  if (index == -1) {
    // Every item at once; a single-selection list or the one focus takes no "all".
    UINT all_mask = mask & ~LVIS_FOCUSED;
    if (IsSingleSelection(window) && (state & LVIS_SELECTED)) all_mask &= ~LVIS_SELECTED;
    unsigned generation = data->generation;
    for (size_t i = 0; i < data->items.size(); ++i) {
      if (!ChangeItemState(window, static_cast<int>(i), state, all_mask)) return TRUE;
      data = ListViewOf(window);
      if (!data || data->generation != generation) return TRUE;
    }
    return TRUE;
  }
  // Only one item holds the focus, and one the selection in a single-selection list.
  UINT taken = 0;
  if (mask & state & LVIS_FOCUSED) taken |= LVIS_FOCUSED;
  if ((mask & state & LVIS_SELECTED) && IsSingleSelection(window)) taken |= LVIS_SELECTED;
  if (taken && !ClearOthers(window, index, taken)) return TRUE;
  ChangeItemState(window, index, state, mask);
  return TRUE;
}

LRESULT ListViewTap(HWND window, LPARAM where) {
  ListViewData* data = ListViewOf(window);
  if (!data) return 0;
  SetFocus(window);
  data = ListViewOf(window);
  if (!data) return 0;
  POINT client{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
  int index = ItemAt(window, *data, client);
  // A tap beside every item clears the selection; the focus stays where it was.
  if (index < 0)
    ClearOthers(window, -1, LVIS_SELECTED);
  else
    SelectOnly(window, index);
  return 0;
}

LRESULT ListViewKeyDown(HWND window, WPARAM key) {
  ListViewData* data = ListViewOf(window);
  if (!data || data->items.empty()) return 0;
  int last = static_cast<int>(data->items.size()) - 1;
  int focused = static_cast<int>(
      SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  if (key != VK_UP && key != VK_DOWN) return 0;
  int target = focused < 0 ? 0 : focused + (key == VK_UP ? -1 : 1);
  SelectOnly(window, std::clamp(target, 0, last));
  return 0;
}

}  // namespace controls
