// The list view in report view, as a dialog's folder listing uses it: items inserted, sorted,
// read back, tapped and painted; the owner told of every change of an item's state.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "gdi/gdi.h"
#include "gdi/objects_api.h"
#include "kernel/handles.h"
#include "template_builder.h"

namespace {

constexpr WORD kListId = 1136;
// Report view, single selection, no column header, no sorting header, no label wrap.
constexpr DWORD kListStyle = 0x5001C085;

struct Change {
  UINT code;
  UINT_PTR from;
  int item;
  UINT old_state, new_state, changed;
  std::u16string text;  // the item's text read back inside the notification
};

class ListViewTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    changes().clear();
    on_change() = nullptr;
  }

  static std::vector<Change>& changes() {
    static std::vector<Change> seen;
    return seen;
  }
  // What the owner does when told of a change, after recording it.
  static std::function<void(HWND list, const NMLISTVIEW&)>& on_change() {
    static std::function<void(HWND, const NMLISTVIEW&)> act;
    return act;
  }

  static INT_PTR CALLBACK OwnerProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_NOTIFY) return FALSE;
    const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
    WCHAR text[64] = u"?";
    LVITEMW read{};
    read.pszText = text;
    read.cchTextMax = 64;
    SendMessageW(change.hdr.hwndFrom, LVM_GETITEMTEXTW, static_cast<WPARAM>(change.iItem),
                 reinterpret_cast<LPARAM>(&read));
    changes().push_back(Change{change.hdr.code, change.hdr.idFrom, change.iItem, change.uOldState,
                               change.uNewState, change.uChanged, text});
    if (on_change()) on_change()(GetDlgItem(dialog, kListId), change);
    return TRUE;
  }

  // A dialog holding one list view 120 x 80 dialog units, with a 16 x 16 image list of a red
  // and a blue image and one column as wide as the list.
  HWND OpenList(DWORD style = kListStyle) {
    TemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 136, 100);
    t.NamedItem(u"SysListView32", u"List1", kListId, style, 5, 5, 120, 80);
    const DLGTEMPLATE* bytes = t.get();
    HWND dialog = Open([=] {
      INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
      if (!InitCommonControlsEx(&init)) return static_cast<HWND>(nullptr);
      return CreateDialogIndirectParamW(nullptr, bytes, nullptr, OwnerProc, 0);
    });
    HWND list = dialog ? GetDlgItem(dialog, kListId) : nullptr;
    if (!list) return nullptr;
    images_ = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 0);
    for (uint32_t rgb : {0xFF0000u, 0x0000FFu}) {
      std::vector<uint32_t> argb(256, 0xFF000000u | rgb);
      HICON icon = gdi::CreateIconFromPixels(16, 16, argb.data());
      ImageList_ReplaceIcon(images_, -1, icon);
      DestroyIcon(icon);
    }
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
    RECT client;
    GetClientRect(list, &client);
    LVCOLUMNW column{
        LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM, LVCFMT_LEFT, client.right, nullptr, 0, 0, 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    return list;
  }

  static int Insert(HWND list, int at, const char16_t* text, LPARAM param = 0, int image = 0) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    item.lParam = param;
    return static_cast<int>(
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  }

  static void InsertNumbered(HWND list, int count) {
    for (int i = 0; i < count; ++i) {
      std::u16string text = u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
      Insert(list, i, text.c_str(), i, i % 2);
    }
  }

  static std::vector<std::u16string> Texts(HWND list) {
    std::vector<std::u16string> texts;
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      WCHAR text[64];
      LVITEMW item{};
      item.pszText = text;
      item.cchTextMax = 64;
      SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      texts.push_back(text);
    }
    return texts;
  }

  static int Selected(HWND list) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }

  static RECT ItemRect(HWND list, int index) {
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }

  // A tap on an item's label, a few pixels into it.
  void TapItem(HWND list, int index) {
    RECT r = ItemRect(list, index);
    POINT p{r.left + 30, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    device().input().Tap(p);
    kernel().Settle();
  }

  // Paints the dialog anew, with its controls, and records only that.
  void Paint(HWND dialog) {
    device().gdi().ClearDrawOps();
    InvalidateRect(dialog, nullptr, TRUE);
    kernel().Settle();
  }

  std::vector<gdi::DrawOp> DrawnIn(HWND list, const std::string& op) {
    std::vector<gdi::DrawOp> found;
    for (const gdi::DrawOp& d : device().gdi().draw_ops())
      if (d.window == list && d.op == op) found.push_back(d);
    return found;
  }

  COLORREF ScreenAt(HWND list, POINT client) {
    ClientToScreen(list, &client);
    return gdi::ToColour(device().gdi().screen().row(client.y)[client.x]);
  }

  HIMAGELIST images_ = nullptr;
};

TEST_F(ListViewTest, InsertsAtThePositionAskedClampedToTheEnd) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char16_t*>> inserts;
    std::vector<int> returned;
    std::vector<std::u16string> order;
  };
  const Case cases[] = {
      {"each at the end", {{0, u"a"}, {1, u"b"}, {2, u"c"}}, {0, 1, 2}, {u"a", u"b", u"c"}},
      {"each at the front", {{0, u"a"}, {0, u"b"}, {0, u"c"}}, {0, 0, 0}, {u"c", u"b", u"a"}},
      {"in the middle", {{0, u"a"}, {1, u"c"}, {1, u"b"}}, {0, 1, 1}, {u"a", u"b", u"c"}},
      {"beyond the end", {{0, u"a"}, {7, u"b"}, {1000, u"c"}}, {0, 1, 2}, {u"a", u"b", u"c"}},
      {"before the start", {{0, u"a"}, {-3, u"b"}}, {0, 0}, {u"b", u"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    std::vector<int> returned;
    for (auto [at, text] : c.inserts) returned.push_back(Insert(list, at, text));
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(Texts(list), c.order);
  }
}

TEST_F(ListViewTest, DeletesOneOrAllAndReadsItemsBack) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  Insert(list, 0, u"a", 10, 1);
  Insert(list, 1, u"b", 20, 0);
  Insert(list, 2, u"c", 30, 1);
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 1, 0));
  EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 2, 0));
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"a", u"c"}));
  WCHAR text[8];
  LVITEMW item{LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 1, 0, 0, 0, text, 8, -5, 0, 0};
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::u16string(text), u"c");
  EXPECT_EQ(item.iImage, 1);
  EXPECT_EQ(item.lParam, 30);
  item.iItem = 2;
  EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, ItemTextIsCutToTheCallersBufferAndAlwaysEnds) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  Insert(list, 0, u"Notes.lnk");
  struct Case {
    int item, size;
    LRESULT copied;
    std::u16string text;
  };
  const Case cases[] = {
      {0, 64, 9, u"Notes.lnk"}, {0, 10, 9, u"Notes.lnk"}, {0, 9, 8, u"Notes.ln"},
      {0, 1, 0, u""},           {0, 0, 0, u"untouched"},  {1, 64, 0, u"untouched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << ", size " << c.size);
    WCHAR buffer[64] = u"untouched";
    buffer[10] = u'#';  // a unit past the text that no copy may reach
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = c.size;
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(c.item),
                           reinterpret_cast<LPARAM>(&item)),
              c.copied);
    EXPECT_EQ(std::u16string(buffer), c.text);
    EXPECT_EQ(buffer[10], u'#');
  }
}

// The key of a folder listing: the first three characters of the name, as the dialog makes it.
LPARAM KeyOf(const char16_t* name) {
  uint32_t key = 0;
  for (int i = 0; i < 3; ++i) {
    char16_t c = name[0] && (i == 0 || name[i - 1]) ? name[i] : 0;
    key = (key << 8) | c;
  }
  return static_cast<LPARAM>(key);
}

int CALLBACK Difference(LPARAM a, LPARAM b, LPARAM sign) {
  return static_cast<int>((static_cast<uint32_t>(a) - static_cast<uint32_t>(b))) *
         static_cast<int>(sign);
}

TEST_F(ListViewTest, SortsByTheProgramsComparisonKeepingEqualItemsInTheirOrder) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  const char16_t* names[] = {u"Games", u"Accessories", u"Gamma", u"Zeta", u"Acc", u"Bee"};
  for (int i = 0; i < 6; ++i) Insert(list, i, names[i], KeyOf(names[i]));
  ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(&Difference)));
  // "Games" and "Gamma" share their key, as do "Accessories" and "Acc": they keep their order.
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"Accessories", u"Acc", u"Bee", u"Games",
                                                      u"Gamma", u"Zeta"}));
  // The sort's own value reaches the comparison: -1 turns the order round.
  ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMS, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(&Difference)));
  EXPECT_EQ(Texts(list).front(), u"Zeta");
  EXPECT_EQ(Texts(list).back(), u"Acc");
}

int CALLBACK Inconsistent(LPARAM a, LPARAM b, LPARAM) {
  return (a * 7 + b * 3) % 5 - 2;  // answers that fit no order
}

TEST_F(ListViewTest, AComparisonThatFitsNoOrderLosesNoItem) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  InsertNumbered(list, 100);
  ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&Inconsistent)));
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100);
  std::vector<bool> seen(100);
  for (int i = 0; i < 100; ++i) {
    LVITEMW item{LVIF_PARAM, i, 0, 0, 0, nullptr, 0, 0, -1, 0};
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    ASSERT_TRUE(item.lParam >= 0 && item.lParam < 100);
    seen[static_cast<size_t>(item.lParam)] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 100);
}

TEST_F(ListViewTest, ATapSelectsTheItemAndTellsTheOwnerOfEachChange) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  InsertNumbered(list, 5);
  TapItem(list, 2);
  ASSERT_EQ(changes().size(), 1u);
  const Change& first = changes()[0];
  EXPECT_EQ(first.code, LVN_ITEMCHANGED);
  EXPECT_EQ(first.from, kListId);
  EXPECT_EQ(first.item, 2);
  EXPECT_EQ(first.text, u"Item C");
  EXPECT_EQ(first.old_state, 0u);
  EXPECT_EQ(first.new_state, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(first.changed, static_cast<UINT>(LVIF_STATE));
  EXPECT_EQ(Selected(list), 2);
  // Another item: the first loses its selection, then the new one gains it.
  changes().clear();
  TapItem(list, 4);
  ASSERT_EQ(changes().size(), 2u);
  EXPECT_EQ(changes()[0].item, 2);
  EXPECT_EQ(changes()[0].new_state, 0u);
  EXPECT_EQ(changes()[1].item, 4);
  EXPECT_EQ(changes()[1].new_state, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(Selected(list), 4);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 4, LVNI_SELECTED), -1);
  // The same item again changes nothing and tells nothing.
  changes().clear();
  TapItem(list, 4);
  EXPECT_TRUE(changes().empty());
  // The up key moves the selection to the item above.
  device().input().Key(VK_UP);
  kernel().Settle();
  EXPECT_EQ(Selected(list), 3);
}

TEST_F(ListViewTest, SettingAStateTellsTheOwnerAndASingleSelectionKeepsOne) {
  struct Case {
    const char* what;
    DWORD style;
    int selected_after;  // the next selected item after the first
  };
  const Case cases[] = {{"single selection", kListStyle, -1},
                        {"several", kListStyle & ~LVS_SINGLESEL, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    changes().clear();
    HWND list = OpenList(c.style);
    ASSERT_NE(list, nullptr);
    InsertNumbered(list, 5);
    LVITEMW state{};
    state.state = state.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(Selected(list), c.style & LVS_SINGLESEL ? 3 : 1);
    EXPECT_EQ(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(Selected(list)), LVNI_SELECTED),
        c.selected_after);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 3, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED);
    ASSERT_FALSE(changes().empty());
    EXPECT_EQ(changes().back().item, 3);
    EXPECT_EQ(changes().back().new_state, static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(changes().size(), c.style & LVS_SINGLESEL ? 3u : 2u);
  }
}

TEST_F(ListViewTest, TheOwnerMayRemakeOrDestroyTheListInsideTheNotification) {
  struct Case {
    const char* what;
    bool destroy;
  };
  for (const Case& c : {Case{"remade", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.what);
    changes().clear();
    HWND list = OpenList();
    ASSERT_NE(list, nullptr);
    Insert(list, 0, u"Notes.lnk");
    Insert(list, 1, u"Games");
    // The first item is selected, so that a tap on the folder first takes its selection away.
    LVITEMW state{};
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    changes().clear();
    // As a folder listing does: a tapped folder is entered, the list emptied and filled anew.
    bool destroy = c.destroy;
    on_change() = [destroy](HWND owned, const NMLISTVIEW& change) {
      if (!(change.uNewState & LVIS_SELECTED) || change.iItem != 1) return;
      if (destroy) {
        DestroyWindow(owned);
        return;
      }
      SendMessageW(owned, LVM_DELETEALLITEMS, 0, 0);
      for (int i = 0; i < 3; ++i) Insert(owned, i, u"Inside");
    };
    TapItem(list, 1);
    ASSERT_EQ(changes().size(), 2u);
    EXPECT_EQ(changes()[0].text, u"Notes.lnk");
    EXPECT_EQ(changes()[1].text, u"Games");
    if (c.destroy) {
      EXPECT_FALSE(IsWindow(list));
      continue;
    }
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"Inside", u"Inside", u"Inside"}));
    EXPECT_EQ(Selected(list), -1);  // the new items start unselected
    TapItem(list, 2);
    EXPECT_EQ(changes().back().item, 2);
  }
}

TEST_F(ListViewTest, PaintsTheIconAndTextOfEachVisibleRowOnly) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  InsertNumbered(list, 300);
  LVITEMW state{};
  state.state = state.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  Paint(GetParent(list));
  int per_page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  std::vector<gdi::DrawOp> icons = DrawnIn(list, "ImageList_Draw");
  std::vector<gdi::DrawOp> texts = DrawnIn(list, "DrawText");
  ASSERT_GE(per_page, 5);
  EXPECT_GE(icons.size(), static_cast<size_t>(per_page));      // the rows that show whole,
  EXPECT_LE(icons.size(), static_cast<size_t>(per_page + 1));  // and the one cut off
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, u"Item A");
  EXPECT_EQ(texts[1].text, u"Item B");
  // Row 0: the red image 0 at the left, the text beside it in black on white.
  RECT row0 = ItemRect(list, 0), row1 = ItemRect(list, 1);
  EXPECT_EQ(icons[0].rect.top, row0.top + (row0.bottom - row0.top - 16) / 2);
  EXPECT_EQ(icons[1].image, 1);
  EXPECT_GE(texts[0].rect.left, icons[0].rect.right);
  EXPECT_EQ(ScreenAt(list, {icons[0].rect.left + 8, icons[0].rect.top + 8}), RGB(255, 0, 0));
  EXPECT_EQ(ScreenAt(list, {icons[1].rect.left + 8, icons[1].rect.top + 8}), RGB(0, 0, 255));
  // Row 1 is selected: its label in the highlight colours while the list has the focus (the
  // dialog gave it, its first control), in the button face when it has not.
  POINT beyond_text{120, (row1.top + row1.bottom) / 2};
  EXPECT_EQ(ScreenAt(list, beyond_text), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(ScreenAt(list, {120, (row0.top + row0.bottom) / 2}), RGB(255, 255, 255));
  SetFocus(nullptr);
  Paint(GetParent(list));
  EXPECT_EQ(ScreenAt(list, beyond_text), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ListViewTest, RowsBeyondTheHeightBringAScrollBarThatTheStylusScrolls) {
  HWND list = OpenList();
  ASSERT_NE(list, nullptr);
  InsertNumbered(list, 3);
  EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  InsertNumbered(list, 50);
  ASSERT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  Paint(GetParent(list));
  int per_page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  RECT window;
  GetWindowRect(list, &window);
  int bar_x = window.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
  // The down arrow scrolls a row, the track below the thumb a page.
  device().input().Tap({bar_x, window.bottom - 3});
  kernel().Settle();
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 1);
  device().input().Tap({bar_x, window.bottom - GetSystemMetrics(SM_CXVSCROLL) - 3});
  kernel().Settle();
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 1 + per_page);
  // The rows move with it: the first row shown lies at the top, and a tap there takes it.
  EXPECT_EQ(ItemRect(list, 1 + per_page).top, 0);
  TapItem(list, 1 + per_page);
  EXPECT_EQ(Selected(list), 1 + per_page);
  // Emptied, the list loses its bar and starts at the top again.
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
  // Making an item visible scrolls to it.
  InsertNumbered(list, 60);
  SendMessageW(list, LVM_ENSUREVISIBLE, 40, FALSE);
  int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  EXPECT_EQ(top, 40 - per_page + 1);
}

TEST_F(ListViewTest, ItsImageListGoesWithItUnlessShared) {
  for (DWORD style : {kListStyle, kListStyle | LVS_SHAREIMAGELISTS}) {
    SCOPED_TRACE(style);
    HWND list = OpenList(style);
    ASSERT_NE(list, nullptr);
    HIMAGELIST images = images_;
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
              images);
    DestroyWindow(GetParent(list));
    kernel().Settle();
    EXPECT_EQ(ImageList_GetImageCount(images), style & LVS_SHAREIMAGELISTS ? 2 : 0);
    if (style & LVS_SHAREIMAGELISTS) ImageList_Destroy(images);
  }
}

}  // namespace
