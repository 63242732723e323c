// The state dump's `dialogs`: what a script reads of the dialogs on the screen, and taps.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include <nlohmann/json.hpp>

#include "device/dialog_dump.h"
#include "dialog_fixture.h"
#include "template_builder.h"

namespace {

using nlohmann::json;

// Control ids used both in the template built by OpenSample and in the Control() lookups on the
// dump, so the two must agree.
constexpr int kCheck = 10, kEditId = 11, kHidden = 12, kList = 13;

class DialogDumpTest : public DialogTest {
 protected:
  // A dialog with a check box, an edit field, a hidden button and a list view of twelve items,
  // more than its height shows.
  HWND OpenSample() {
    // Style, then width and height in dialog units, then the title that the dump reports as
    // "title".
    TemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 136, 120, u"Sample");
    t.Item(kButton, u"Keep", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 80, 10);
    t.Item(kEdit, u"typed", kEditId, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 5, 20, 80, 12);
    // Without WS_VISIBLE this button is still made and listed in the dump, with "visible" false.
    t.Item(kButton, u"Hidden", kHidden, BS_PUSHBUTTON, 90, 5, 40, 12);
    // Forty dialog units high and without a header, so only some of the twelve rows fit;
    // check_rows relies on that.
    t.NamedItem(WC_LISTVIEWW, u"", kList, WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 5, 40, 120,
                40);
    // The pointer into t is captured by value; t stays alive until OpenSample returns.
    const DLGTEMPLATE* bytes = t.get();
    HWND dialog = Open([=] {
      // The list view class is registered before the dialog is made, since a dialog whose control
      // cannot be made fails as a whole.
      INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
      InitCommonControlsEx(&init);
      return CreateDialogIndirectParamW(nullptr, bytes, nullptr, RecordingProc, 0);
    });
    HWND list = dialog ? GetDlgItem(dialog, kList) : nullptr;
    if (!list) return nullptr;
    // A report view shows its rows in columns, so one column 200 pixels wide is added before the
    // items.
    LVCOLUMNW column{LVCF_WIDTH, LVCFMT_LEFT, 200, nullptr, 0, 0, 0, 0};
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 12; ++i) {
      // Rows are named "Item A" to "Item L"; for example, i = 2 gives "Item C", which check_rows
      // rebuilds the same way.
      std::u16string text = u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i));
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = text.data();
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // Lets the device handle what is pending, so the dump sees the rows laid out.
    kernel().Settle();
    return dialog;
  }

  // Linear search by id. A missing id adds a non-fatal failure and returns an empty object, so the
  // test goes on and its field checks fail.
  json Control(const json& dialog, int id) {
    for (const json& c : dialog["controls"])
      if (c["id"] == id) return c;
    ADD_FAILURE() << "no control " << id;
    return json::object();
  }

  // rect is [left, top, right, bottom] in screen pixels; for example, [10, 20, 50, 40] taps (30,
  // 30).
  void TapCentre(const json& rect) {
    device().input().Tap({(rect[0].get<int>() + rect[2].get<int>()) / 2,
                          (rect[1].get<int>() + rect[3].get<int>()) / 2});
    kernel().Settle();
  }
};

TEST_F(DialogDumpTest, ListsTheDialogAndItsControlsInScreenCoordinates) {
  HWND dialog = OpenSample();
  ASSERT_NE(dialog, nullptr);
  json dialogs = device::DumpDialogs(device());
  ASSERT_EQ(dialogs.size(), 1u);
  json d = dialogs[0];
  EXPECT_EQ(d["title"], "Sample");
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(d["rect"], json({r.left, r.top, r.right, r.bottom}));
  // Four controls, the hidden button included.
  EXPECT_EQ(d["controls"].size(), 4u);

  json check = Control(d, kCheck);
  EXPECT_EQ(check["class"], "BUTTON");
  EXPECT_EQ(check["text"], "Keep");
  // "style" is the raw GWL_STYLE number, compared with the window's own.
  EXPECT_EQ(check["style"], GetWindowLongW(GetDlgItem(dialog, kCheck), GWL_STYLE));
  EXPECT_EQ(check["checked"], false);
  EXPECT_EQ(check["focus"], true);  // the first tab stop
  GetWindowRect(GetDlgItem(dialog, kCheck), &r);
  EXPECT_EQ(check["rect"], json({r.left, r.top, r.right, r.bottom}));

  json edit = Control(d, kEditId);
  EXPECT_EQ(edit["text"], "typed");
  // Keys such as "checked" and "items" appear only on controls of a kind that has them.
  EXPECT_FALSE(edit.contains("checked"));
  EXPECT_FALSE(edit.contains("items"));
  EXPECT_EQ(Control(d, kHidden)["visible"], false);

  // A tap at the centres the dump gives reaches the controls.
  TapCentre(check["rect"]);
  TapCentre(edit["rect"]);
  // d is a snapshot, so the dump is taken again after the taps.
  d = device::DumpDialogs(device())[0];
  EXPECT_EQ(Control(d, kCheck)["checked"], true);
  EXPECT_EQ(Control(d, kCheck)["focus"], false);
  EXPECT_EQ(Control(d, kEditId)["focus"], true);

  // A hidden dialog is not listed.
  ShowWindow(dialog, SW_HIDE);
  EXPECT_TRUE(device::DumpDialogs(device()).empty());
}

TEST_F(DialogDumpTest, ListViewItemsGiveTheirShownRowsAndNullForRowsOutOfSight) {
  HWND dialog = OpenSample();
  ASSERT_NE(dialog, nullptr);
  HWND list = GetDlgItem(dialog, kList);
  RECT bounds;
  GetWindowRect(list, &bounds);
  // A row's rect may be null only before first_shown or after a shown row. The first non-null row
  // must be first_shown, and every shown row must lie inside the list's screen bounds.
  auto check_rows = [&](int first_shown) {
    json items = Control(device::DumpDialogs(device())[0], kList)["items"];
    ASSERT_EQ(items.size(), 12u);
    int shown = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(items[i]["text"], "Item " + std::string(1, static_cast<char>('A' + i)));
      const json& rect = items[i]["rect"];
      if (rect.is_null()) {
        EXPECT_TRUE(static_cast<int>(i) < first_shown || shown > 0);
        continue;
      }
      if (shown++ == 0) {
        EXPECT_EQ(static_cast<int>(i), first_shown);
      }
      EXPECT_GE(rect[0].get<int>(), bounds.left);
      EXPECT_GE(rect[1].get<int>(), bounds.top);
      EXPECT_LE(rect[2].get<int>(), bounds.right);
      EXPECT_LE(rect[3].get<int>(), bounds.bottom);
    }
    // More than one row is shown, but never all twelve.
    EXPECT_GT(shown, 1);
    EXPECT_LT(shown, 12);
  };
  check_rows(0);
  // Scrolled to its end, the first rows go out of sight; a tap on a shown row selects it.
  SendMessageW(list, LVM_ENSUREVISIBLE, 11, FALSE);
  kernel().Settle();
  int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  ASSERT_GT(top, 0);
  check_rows(top);
  TapCentre(Control(device::DumpDialogs(device())[0], kList)["items"][11]["rect"]);
  // Searching from -1 with LVNI_SELECTED gives the first selected row, 11.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 11);
}

}  // namespace
