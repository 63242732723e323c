// The list view in its report view, inside a window of the checks': columns and items put in
// and read back (texts cut to the buffer), selection and focus and the search for them, sorting
// by the program's comparison, the rows' rectangles where they do not depend on the font, and
// deleting items.
#include <windows.h>
#include <commctrl.h>

#include "api_checks.h"

#ifdef VELLORAN_DESKTOP
// The suite asks the desktop's own calls: the program's layer, which gives some of them their
// device meaning, is not linked into it.
#undef CreateWindowExW
#endif

namespace list_view_checks {

const WCHAR kParentClass[] = TEXT("VelloranApiChecksListParent");

LRESULT Send(HWND list, UINT message, WPARAM wParam, const void* lParam) {
  return SendMessageW(list, message, wParam, (LPARAM)lParam);
}

int InsertColumn(HWND list, int index, const WCHAR* text, int width) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = (LPWSTR)text;
  column.cx = width;
  return (int)Send(list, LVM_INSERTCOLUMNW, (WPARAM)index, &column);
}

int InsertItem(HWND list, int index, const WCHAR* text, LPARAM data) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = (LPWSTR)text;
  item.lParam = data;
  return (int)Send(list, LVM_INSERTITEMW, 0, &item);
}

int ItemText(HWND list, int index, WCHAR* text, int size) {
  LVITEMW item = {};
  item.iSubItem = 0;
  item.pszText = text;
  item.cchTextMax = size;
  return (int)Send(list, LVM_GETITEMTEXTW, (WPARAM)index, &item);
}

BOOL SetState(HWND list, int index, UINT state, UINT mask) {
  LVITEMW item = {};
  item.state = state;
  item.stateMask = mask;
  return (BOOL)Send(list, LVM_SETITEMSTATE, (WPARAM)index, &item);
}

int NextItem(HWND list, int from, UINT flags) {
  return (int)SendMessageW(list, LVM_GETNEXTITEM, (WPARAM)from, MAKELPARAM(flags, 0));
}

// Every item's text, in order, separated by spaces.
void Texts(HWND list, WCHAR* out, size_t size) {
  out[0] = 0;
  int count = (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    WCHAR text[32], joined[256];
    ItemText(list, i, text, 32);
    ApiJoin(joined, 256, out, i ? TEXT(" ") : NULL);
    ApiJoin(out, size, joined, text);
  }
}

#define CHECK_ITEMS(list, expected) \
  do {                              \
    WCHAR texts_[256];              \
    Texts(list, texts_, 256);       \
    CHECK_TEXT(texts_, expected);   \
  } while (0)

void ColumnsAndItems(HWND list) {
  CHECK_EQ(InsertColumn(list, 0, TEXT("Name"), 100), 0);
  CHECK_EQ(InsertColumn(list, 1, TEXT("Size"), 80), 1);
  CHECK_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 100);
  CHECK_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);
  CHECK_EQ(InsertItem(list, 0, TEXT("Charlie"), 3), 0);
  CHECK_EQ(InsertItem(list, 1, TEXT("Alpha"), 1), 1);
  CHECK_EQ(InsertItem(list, 99, TEXT("Bravo"), 2), 2);  // past the end: appended
  CHECK_EQ(InsertItem(list, 0, TEXT("Delta"), 4), 0);
  CHECK_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4);
  CHECK_ITEMS(list, TEXT("Delta Charlie Alpha Bravo"));

  struct {
    int size;
    const WCHAR* text;
    int answer;
  } const reads[] = {{32, TEXT("Charlie"), 7},
                     {8, TEXT("Charlie"), 7},
                     {7, TEXT("Charli"), 6},
                     {2, TEXT("C"), 1},
                     {1, TEXT(""), 0}};
  for (const auto& row : reads) {
    WCHAR name[16];
    wsprintfW(name, TEXT("size %d"), row.size);
    ApiCheckCase(name);
    WCHAR text[32] = TEXT("#####");
    CHECK_EQ(ItemText(list, 1, text, row.size), row.answer);
    CHECK_TEXT(text, row.text);
  }
  ApiCheckCase(NULL);

  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = 2;
  CHECK_EQ(Send(list, LVM_GETITEMW, 0, &item), TRUE);
  CHECK_EQ(item.lParam, 1);
  item.iItem = 4;
  CHECK_EQ(Send(list, LVM_GETITEMW, 0, &item), FALSE);
}

// Selection and focus: any number of items selected, one focused.
void States(HWND list) {
  CHECK_EQ(NextItem(list, -1, LVNI_SELECTED), -1);
  CHECK_EQ(SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED), TRUE);
  CHECK_EQ(SetState(list, 3, LVIS_SELECTED, LVIS_SELECTED), TRUE);
  CHECK_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED | LVIS_FOCUSED),
           LVIS_SELECTED | LVIS_FOCUSED);
  CHECK_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_FOCUSED), LVIS_FOCUSED);
  CHECK_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED | LVIS_FOCUSED), 0);
  struct {
    int from;
    UINT flags;
    int found;
  } const searches[] = {
      {-1, LVNI_SELECTED, 1}, {1, LVNI_SELECTED, 3}, {3, LVNI_SELECTED, -1},
      {-1, LVNI_FOCUSED, 1},  {-1, LVNI_ALL, 0},     {3, LVNI_ALL, -1},
  };
  for (const auto& row : searches) {
    WCHAR name[32];
    wsprintfW(name, TEXT("from %d, flags %u"), row.from, row.flags);
    ApiCheckCase(name);
    CHECK_EQ(NextItem(list, row.from, row.flags), row.found);
  }
  ApiCheckCase(NULL);
  // Focusing another item takes the focus from the first.
  SetState(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
  CHECK_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_FOCUSED), 0);
  CHECK_EQ(NextItem(list, -1, LVNI_FOCUSED), 2);
  // Item -1 is every item.
  CHECK_EQ(SetState(list, -1, 0, LVIS_SELECTED), TRUE);
  CHECK_EQ(NextItem(list, -1, LVNI_SELECTED), -1);
  SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);  // Charlie, for the sorts below
}

int CALLBACK CompareData(LPARAM a, LPARAM b, LPARAM direction) {
  return (int)((a - b) * direction);
}

void Sorting(HWND list) {
  CHECK_EQ(SendMessageW(list, LVM_SORTITEMS, 1, (LPARAM)CompareData), TRUE);
  CHECK_ITEMS(list, TEXT("Alpha Bravo Charlie Delta"));
  CHECK_EQ(NextItem(list, -1, LVNI_SELECTED), 2);  // the selection moved with its item
  CHECK_EQ(SendMessageW(list, LVM_SORTITEMS, (WPARAM)-1, (LPARAM)CompareData), TRUE);
  CHECK_ITEMS(list, TEXT("Delta Charlie Bravo Alpha"));
  CHECK_EQ(NextItem(list, -1, LVNI_SELECTED), 1);
}

// Rows lie one below the other, all as high and as wide as the columns together, from the
// list's left edge; only their height depends on the font.
void Rectangles(HWND list) {
  RECT rows[3];
  for (int i = 0; i < 3; ++i) {
    rows[i].left = LVIR_BOUNDS;
    CHECK_EQ(SendMessageW(list, LVM_GETITEMRECT, (WPARAM)i, (LPARAM)&rows[i]), TRUE);
  }
  int height = rows[0].bottom - rows[0].top;
  CHECK_TRUE(height > 0);
  CHECK_EQ(rows[0].top, 0);  // no column header
  CHECK_EQ(rows[0].left, 0);
  CHECK_EQ(rows[0].right - rows[0].left, 180);
  for (int i = 1; i < 3; ++i) {
    CHECK_EQ(rows[i].top - rows[i - 1].bottom, 0);
    CHECK_EQ(rows[i].bottom - rows[i].top - height, 0);
    CHECK_EQ(rows[i].left - rows[0].left, 0);
    CHECK_EQ(rows[i].right - rows[0].right, 0);
  }
  RECT beyond;
  beyond.left = LVIR_BOUNDS;
  CHECK_EQ(SendMessageW(list, LVM_GETITEMRECT, 9, (LPARAM)&beyond), FALSE);
}

void Deleting(HWND list) {
  CHECK_EQ(SendMessageW(list, LVM_DELETEITEM, 1, 0), TRUE);
  CHECK_ITEMS(list, TEXT("Delta Bravo Alpha"));
  CHECK_EQ(NextItem(list, -1, LVNI_SELECTED), -1);  // the selected item went
  CHECK_EQ(SendMessageW(list, LVM_DELETEITEM, 3, 0), FALSE);
  CHECK_EQ(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0), TRUE);
  CHECK_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  CHECK_EQ(NextItem(list, -1, LVNI_ALL), -1);
}

}  // namespace list_view_checks

void ApiChecksListView(void) {
  using namespace list_view_checks;
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES};
  CHECK_EQ(InitCommonControlsEx(&init), TRUE);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(NULL);
  wc.lpszClassName = kParentClass;
  RegisterClassW(&wc);
  HWND parent = CreateWindowExW(0, kParentClass, TEXT("List"), WS_POPUP, 0, 0, 240, 200, NULL, NULL,
                                wc.hInstance, NULL);
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, TEXT(""),
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0, 220,
                              180, parent, (HMENU)5, wc.hInstance, NULL);
  if (CHECK_TRUE(list != NULL)) {
    ColumnsAndItems(list);
    States(list);
    Sorting(list);
    Rectangles(list);
    Deleting(list);
  }
  DestroyWindow(parent);
  UnregisterClassW(kParentClass, wc.hInstance);
}
