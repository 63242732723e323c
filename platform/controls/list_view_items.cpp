// The list view's items and columns: inserting, deleting, reading and changing them, sorting
// them by the program's comparison, and its image lists.
#include <algorithm>

#include "controls/list_view.h"

namespace controls {

namespace {

// The number of items, as an int so that it compares with the signed indices the messages carry.
int Count(const ListViewData& data) {
  return static_cast<int>(data.items.size());
}

// The cast to int makes an index of -1 that arrives as a WPARAM fail the `>= 0` test instead of
// reading as a huge unsigned number.
bool Has(const ListViewData& data, WPARAM index) {
  return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(data);
}

// A null text and LPSTR_TEXTCALLBACKW are both stored as empty text, because the control keeps its
// items' text itself.
const char16_t* TextOrEmpty(LPCWSTR text) {
  return text && text != LPSTR_TEXTCALLBACKW ? text : u"";
}

// Copies text into a caller's buffer of `size` units, cut to fit and always terminated; the
// units copied, terminator left out.
int CopyText(const std::u16string& text, LPWSTR buffer, int size) {
  // A null buffer or a size of 0 writes nothing; with "Hello" and a size of 3, n is 2, the buffer
  // gets "He" and its terminator, and the result is 2.
  if (!buffer || size <= 0) return 0;
  int n = std::min(static_cast<int>(text.size()), size - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

// Every change of which items there are or of their order passes here, so the generation moves and
// a ChangeItemState caller that is partway through stops; the scroll bar follows the new count,
// which also clamps the first row shown.
void Changed(HWND window, ListViewData& data) {
  ++data.generation;
  UpdateScrollBar(window, data);
  Wm().Invalidate(window, true);
}

// Only a first-column item can be inserted; a sub-item gets -1. The position is clamped: in a
// 3-item list, an iItem of -5 inserts at 0 and 100 appends at 3, and the index actually used is
// returned. The state is stored without telling the parent.
LRESULT InsertItem(HWND window, ListViewData& data, const LVITEMW* item) {
  if (!item || item->iSubItem != 0) return -1;
  ListViewItem added;
  if (item->mask & LVIF_TEXT) added.text = TextOrEmpty(item->pszText);
  if (item->mask & LVIF_IMAGE) added.image = item->iImage;
  if (item->mask & LVIF_PARAM) added.param = item->lParam;
  if (item->mask & LVIF_STATE) added.state = item->state & item->stateMask;
  int at = std::clamp(item->iItem, 0, Count(data));
  data.items.insert(data.items.begin() + at, std::move(added));
  Changed(window, data);
  return at;
}

// The first row shown is not moved here; the UpdateScrollBar call made by Changed clamps it to the
// shorter list.
LRESULT DeleteItem(HWND window, ListViewData& data, WPARAM index) {
  if (!Has(data, index)) return FALSE;
  data.items.erase(data.items.begin() + static_cast<int>(index));
  Changed(window, data);
  return TRUE;
}

LRESULT DeleteAllItems(HWND window, ListViewData& data) {
  data.items.clear();
  data.top = 0;
  Changed(window, data);
  return TRUE;
}

// A sub-item reports empty text and image 0, but the item's own param and state, masked by
// stateMask.
LRESULT GetItem(const ListViewData& data, LVITEMW* item) {
  if (!item || !Has(data, static_cast<WPARAM>(item->iItem))) return FALSE;
  const ListViewItem& found = data.items[static_cast<size_t>(item->iItem)];
  bool first_column = item->iSubItem == 0;
  if (item->mask & LVIF_TEXT)
    CopyText(first_column ? found.text : std::u16string(), item->pszText, item->cchTextMax);
  if (item->mask & LVIF_IMAGE) item->iImage = first_column ? found.image : 0;
  if (item->mask & LVIF_PARAM) item->lParam = found.param;
  if (item->mask & LVIF_STATE) item->state = found.state & item->stateMask;
  return TRUE;
}

// Text, image and param are stored without notification. The state goes last through
// ChangeItemState, so a parent reading the item from LVN_ITEMCHANGED already sees the other new
// fields.
LRESULT SetItem(HWND window, ListViewData& data, const LVITEMW* item) {
  if (!item || item->iSubItem != 0 || !Has(data, static_cast<WPARAM>(item->iItem))) return FALSE;
  ListViewItem& found = data.items[static_cast<size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) found.text = TextOrEmpty(item->pszText);
  if (item->mask & LVIF_IMAGE) found.image = item->iImage;
  if (item->mask & LVIF_PARAM) found.param = item->lParam;
  Wm().Invalidate(window, true);
  if (item->mask & LVIF_STATE) ChangeItemState(window, item->iItem, item->state, item->stateMask);
  return TRUE;
}

// Returns the units copied; a sub-item always copies empty text.
LRESULT GetItemText(const ListViewData& data, WPARAM index, LVITEMW* item) {
  if (!item || !Has(data, index)) return 0;
  const ListViewItem& found = data.items[index];
  return CopyText(item->iSubItem == 0 ? found.text : std::u16string(), item->pszText,
                  item->cchTextMax);
}

// A stable merge sort that stays within bounds whatever the comparison answers: the program's
// comparison need not be consistent (a difference of two keys may overflow).
void MergeSort(std::vector<ListViewItem>& items, PFNLVCOMPARE compare, LPARAM context) {
  // One buffer serves every pass. Each pass writes every position from 0 to the end, then swaps,
  // so items always holds runs of length 2*width. With 5 items, the passes merge [0,1][2,3][4],
  // then [0..3][4], then [0..4]; a lone tail run is only moved across.
  std::vector<ListViewItem> buffer(items.size());
  for (size_t width = 1; width < items.size(); width *= 2) {
    for (size_t left = 0; left < items.size(); left += 2 * width) {
      size_t middle = std::min(left + width, items.size());
      size_t right = std::min(left + 2 * width, items.size());
      size_t a = left, b = middle, out = left;
      // The right run's item is taken only when the comparison answers below 0, so equal items
      // keep their order. The loop conditions alone bound a and b, whatever is answered.
      while (a < middle && b < right)
        buffer[out++] = std::move(
            compare(items[b].param, items[a].param, context) < 0 ? items[b++] : items[a++]);
      while (a < middle) buffer[out++] = std::move(items[a++]);
      while (b < right) buffer[out++] = std::move(items[b++]);
    }
    items.swap(buffer);
  }
}

LRESULT SortItems(HWND window, LPARAM context, PFNLVCOMPARE compare) {
  ListViewData* data = ListViewOf(window);
  if (!data || !compare) return FALSE;
  // The comparison is the program's code: it sorts a list taken out of the control, so that
  // a change of the control from inside it meets no items half sorted.
  std::vector<ListViewItem> items = std::move(data->items);
  // The moved-from vector is emptied explicitly, so a comparison that asks the control for its
  // items sees an empty list rather than one in an unspecified state.
  data->items.clear();
  // The generation rises before the program's code runs. If the comparison inserts, deletes, sorts
  // or destroys the control, the sorted copy is dropped and FALSE returned, leaving whatever the
  // comparison made.
  unsigned generation = ++data->generation;
  MergeSort(items, compare, context);
  data = ListViewOf(window);
  if (!data || data->generation != generation) return FALSE;
  data->items = std::move(items);
  // Changed moves the generation once more, since the order is new.
  Changed(window, *data);
  return TRUE;
}

LRESULT GetNextItem(const ListViewData& data, WPARAM start, LPARAM flags) {
  // Only the selected and focused bits count, and an item must have all of the wanted bits. With
  // neither flag, wanted is 0 and the next item in order is returned.
  UINT wanted = static_cast<UINT>(flags) & (LVNI_SELECTED | LVNI_FOCUSED);
  int from = static_cast<int>(start);
  int step = (flags & LVNI_ABOVE) ? -1 : 1;
  if (from < -1 || from >= Count(data)) from = -1;
  // LVNI_ABOVE from -1 starts past the end, so the last item is checked first. Any start out of
  // range is treated as -1.
  int i = from == -1 && step < 0 ? Count(data) : from;
  for (i += step; i >= 0 && i < Count(data); i += step)
    if ((data.items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

// The previous list is handed back to the caller, not destroyed. Any `which` other than small or
// normal stores nothing and returns 0.
LRESULT SetImageList(HWND window, ListViewData& data, WPARAM which, LPARAM list) {
  HIMAGELIST* slot = which == LVSIL_SMALL    ? &data.small_images
                     : which == LVSIL_NORMAL ? &data.normal_images
                                             : nullptr;
  if (!slot) return 0;
  HIMAGELIST previous = *slot;
  *slot = reinterpret_cast<HIMAGELIST>(list);
  data.row_height = 0;  // the rows fit the new image size
  UpdateScrollBar(window, data);
  Wm().Invalidate(window, true);
  return reinterpret_cast<LRESULT>(previous);
}

LRESULT GetImageList(const ListViewData& data, WPARAM which) {
  if (which == LVSIL_SMALL) return reinterpret_cast<LRESULT>(data.small_images);
  if (which == LVSIL_NORMAL) return reinterpret_cast<LRESULT>(data.normal_images);
  return 0;
}

// A negative width becomes 0, and the position is clamped like an item's. A column changes no
// item, so the generation stays.
LRESULT InsertColumn(HWND window, ListViewData& data, WPARAM index, const LVCOLUMNW* column) {
  if (!column) return -1;
  ListViewColumn added;
  if (column->mask & LVCF_FMT) added.format = column->fmt;
  if (column->mask & LVCF_WIDTH) added.width = std::max(0, column->cx);
  if (column->mask & LVCF_TEXT) added.text = TextOrEmpty(column->pszText);
  int at = std::clamp(static_cast<int>(index), 0, static_cast<int>(data.columns.size()));
  data.columns.insert(data.columns.begin() + at, std::move(added));
  Wm().Invalidate(window, true);
  return at;
}

// The width that shows every label whole: the widest label after the icon.
int WidestLabel(HWND window, ListViewData& data) {
  // Every row's label starts at the same x, so the first item's label rectangle gives it for all.
  // With no items it stays 0 and the result is 4. With 16-pixel icons and a widest text of 80, the
  // result is 20 + 80 + 4 = 104.
  RECT label{};
  int widest = 0;
  if (!data.items.empty()) ItemRect(window, data, 0, LVIR_LABEL, &label);
  if (HDC dc = GetDC(window)) {
    SelectControlFont(window, dc);
    for (const ListViewItem& item : data.items) {
      SIZE size{};
      GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    ReleaseDC(window, dc);
  }
  return label.left + widest + 4;
}

LRESULT SetColumnWidth(HWND window, ListViewData& data, WPARAM index, LPARAM width) {
  // The index is unsigned, so a negative column index fails the size test too. Both autosize codes
  // measure the labels, since no header is drawn; any other negative width becomes 0.
  if (index >= data.columns.size()) return FALSE;
  int cx = static_cast<int>(width);
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) cx = WidestLabel(window, data);
  data.columns[index].width = std::max(0, cx);
  Wm().Invalidate(window, true);
  return TRUE;
}

LRESULT GetItemRect(HWND window, ListViewData& data, WPARAM index, RECT* rect) {
  // LVM_GETITEMRECT passes the wanted part in rect->left, which is read before the rectangle is
  // written. A bad index or an unknown part gives FALSE.
  return rect && ItemRect(window, data, static_cast<int>(index), rect->left, rect) ? TRUE : FALSE;
}

}  // namespace

LRESULT ListViewMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListViewData* data = ListViewOf(window);
  if (!data) return 0;
  // lParam is read as an item here, but only the cases that take an LVITEMW use this pointer.
  auto* item = reinterpret_cast<LVITEMW*>(lParam);
  switch (message) {
    case LVM_GETITEMCOUNT: return Count(*data);
    case LVM_INSERTITEMW: return InsertItem(window, *data, item);
    case LVM_DELETEITEM: return DeleteItem(window, *data, wParam);
    case LVM_DELETEALLITEMS: return DeleteAllItems(window, *data);
    case LVM_GETITEMW: return GetItem(*data, item);
    case LVM_SETITEMW: return SetItem(window, *data, item);
    case LVM_GETITEMTEXTW: return GetItemText(*data, wParam, item);
    // wParam is the index, with -1 for every item; a null item does nothing.
    case LVM_SETITEMSTATE: return item ? SetItemState(window, static_cast<int>(wParam), *item) : 0;
    case LVM_GETITEMSTATE:
      // lParam is the mask of the state bits asked for.
      return Has(*data, wParam) ? data->items[wParam].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETNEXTITEM: return GetNextItem(*data, wParam, lParam);
    case LVM_GETITEMRECT:
      return GetItemRect(window, *data, wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_ENSUREVISIBLE: EnsureVisible(window, *data, static_cast<int>(wParam)); return TRUE;
    case LVM_SORTITEMS:
      // LVM_SORTITEMS carries the program's context in wParam and its comparison in lParam.
      return SortItems(window, static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam));
    case LVM_SETIMAGELIST: return SetImageList(window, *data, wParam, lParam);
    case LVM_GETIMAGELIST: return GetImageList(*data, wParam);
    case LVM_INSERTCOLUMNW:
      return InsertColumn(window, *data, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(window, *data, wParam, lParam);
    case LVM_GETCOLUMNWIDTH: return wParam < data->columns.size() ? data->columns[wParam].width : 0;
    case LVM_GETTOPINDEX: return data->top;
    case LVM_GETCOUNTPERPAGE: return CountPerPage(window, *data);
    case LVM_SETBKCOLOR:
      data->background = static_cast<COLORREF>(lParam);
      Wm().Invalidate(window, true);
      return TRUE;
    case LVM_GETBKCOLOR: return data->background;
    default: return 0;
  }
}

}  // namespace controls
