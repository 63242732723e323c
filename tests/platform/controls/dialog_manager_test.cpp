// The dialog manager on templates built by the tests.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "support/refusal_table.h"
#include "template_builder.h"
#include "kernel/text.h"
#include "wm/wm.h"

namespace {


class DialogManagerTest : public DialogTest {
 protected:
  // The template bytes belong to t, which the caller must keep alive while Open runs.
  HWND OpenBuilt(TemplateBuilder& t, HWND owner = nullptr) {
    const DLGTEMPLATE* bytes = t.get();
    return Open(
        [=] { return CreateDialogIndirectParamW(nullptr, bytes, owner, RecordingProc, 0); });
  }

  // Counts window objects in the kernel's handle table, so a failed creation can be shown to leave
  // nothing behind.
  size_t WindowCount() { return kernel().handles().Count(kernel::ObjectType::Window); }
};

TEST_F(DialogManagerTest, ControlThatCannotBeMadeFailsTheWholeDialog) {
  size_t before = WindowCount();
  TemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 100, 60);
  t.Item(kStatic, u"Label", 1, WS_VISIBLE, 5, 5, 40, 10)
      .NamedItem(u"NoSuchClass", u"", 2, WS_VISIBLE, 5, 20, 40, 10);
  const DLGTEMPLATE* bytes = t.get();
  DWORD error = 0;
  HWND dialog = Open([&] {
    HWND made = CreateDialogIndirectParamW(nullptr, bytes, nullptr, RecordingProc, 0);
    // Read inside the process right after the call, before another call can replace it.
    error = GetLastError();
    return made;
  });
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_TRUE(log().empty());  // the dialog procedure never heard of it
  // No window is left behind, not even for the Label item that precedes the bad one.
  EXPECT_EQ(WindowCount(), before);
}

TEST_F(DialogManagerTest, MalformedOrMissingTemplatesFailCleanly) {
  // A template that claims more items than it holds, lying at the end of a module's resources
  // (as a template found with FindResourceW does): it is never read past them.
  TemplateBuilder t(WS_POPUP, 100, 60);
  // The header claims nine items while only one follows.
  t.Item(kButton, u"OK", IDOK, WS_VISIBLE, 5, 5, 40, 12).SetCount(9);
  std::vector<uint8_t> bytes = t.bytes();
  // The module's resource range is exactly these bytes, so the template lies at its very end. The
  // module keeps a raw pointer, so bytes must outlive the test's use of it.
  auto module = std::make_unique<kernel::Module>();
  module->resources = bytes.data();
  module->resources_size = bytes.size();
  kernel().handles().Add(std::move(module));
  auto malformed = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
  DWORD error = 0;
  HWND dialog = Open([&] {
    HWND made = CreateDialogIndirectParamW(nullptr, malformed, nullptr, RecordingProc, 0);
    error = GetLastError();
    return made;
  });
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A null template is refused, and so is resource id 999 from a null module, which is not found.
  EXPECT_EQ(Open([] { return CreateDialogIndirectParamW(nullptr, nullptr, nullptr, nullptr, 0); }),
            nullptr);
  EXPECT_EQ(Open([] {
              return CreateDialogParamW(nullptr, MAKEINTRESOURCE(999), nullptr, RecordingProc, 0);
            }),
            nullptr);
  // None of the three failures sent any message to RecordingProc.
  EXPECT_TRUE(log().empty());
}

TEST_F(DialogManagerTest, ItemsAndTheirErrors) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
  t.Item(kEdit, u"", 10, WS_VISIBLE | WS_BORDER, 5, 5, 40, 12);
  HWND dialog = OpenBuilt(t);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetDlgItem(dialog, 11), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
  EXPECT_EQ(GetDlgCtrlID(dialog), 0);  // a top-level window has no id
  // The failed reads and writes on id 11 still leave text as an empty string: "junk" is
  // overwritten with a terminator.
  EXPECT_FALSE(SetDlgItemTextW(dialog, 11, u"x"));
  WCHAR text[8] = u"junk";
  EXPECT_EQ(GetDlgItemTextW(dialog, 11, text, 8), 0u);
  EXPECT_EQ(text[0], 0);

  EXPECT_TRUE(SetDlgItemTextW(dialog, 10, u"Hello"));
  // A buffer of 4 holds three characters and the terminator, so "Hello" comes back as "Hel" with a
  // count of 3.
  EXPECT_EQ(GetDlgItemTextW(dialog, 10, text, 4), 3u);  // cut to the buffer
  EXPECT_EQ(std::u16string(text), u"Hel");

  RunInProcess([dialog] { return DestroyWindow(dialog) ? 0 : 1; });
  // WM_DESTROY reaches the procedure's default branch, which logs it.
  EXPECT_EQ(Logged(WM_DESTROY).size(), 1u);
  // After destruction the handle itself is refused, with ERROR_INVALID_WINDOW_HANDLE rather than a
  // missing control.
  EXPECT_EQ(GetDlgItem(dialog, 10), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(EndDialog(dialog, 1));
}

TEST_F(DialogManagerTest, NumbersInControls) {
  TemplateBuilder t(WS_POPUP, 100, 60);
  t.Item(kEdit, u"", 10, WS_VISIBLE, 5, 5, 40, 12);
  HWND dialog = OpenBuilt(t);
  ASSERT_NE(dialog, nullptr);

  struct Write {
    UINT value;
    BOOL is_signed;
    const char16_t* text;
  };
  // -12 as UINT is 4294967284 (2^32 - 12); only a signed write shows it as "-12".
  const Write writes[] = {{0, FALSE, u"0"},
                          {4000000000u, FALSE, u"4000000000"},
                          {static_cast<UINT>(-12), TRUE, u"-12"},
                          {static_cast<UINT>(-12), FALSE, u"4294967284"}};
  for (const Write& w : writes) {
    SCOPED_TRACE(testing::Message() << w.value << (w.is_signed ? " signed" : ""));
    EXPECT_TRUE(SetDlgItemInt(dialog, 10, w.value, w.is_signed));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 10)), w.text);
  }

  struct Read {
    const char16_t* text;
    BOOL is_signed;
    BOOL translated;
    UINT value;
  };
  // Surrounding spaces are trimmed, while a sign on an unsigned read, empty text or trailing
  // letters are refused. 4294967296 overflows 32 bits, 2147483648 is above the signed maximum, and
  // -2147483648 is the signed minimum, bits 0x80000000.
  const Read reads[] = {
      {u"42", FALSE, TRUE, 42},
      {u"  7  ", FALSE, TRUE, 7},
      {u"-5", TRUE, TRUE, static_cast<UINT>(-5)},
      {u"-5", FALSE, FALSE, 0},
      {u"", FALSE, FALSE, 0},
      {u"12ab", FALSE, FALSE, 0},
      {u"abc", TRUE, FALSE, 0},
      {u"4294967295", FALSE, TRUE, 4294967295u},
      {u"4294967296", FALSE, FALSE, 0},
      {u"2147483648", TRUE, FALSE, 0},
      {u"-2147483648", TRUE, TRUE, 0x80000000u},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(testing::Message() << kernel::Utf8(r.text) << (r.is_signed ? " signed" : ""));
    SetDlgItemTextW(dialog, 10, r.text);
    // Starts at 7, neither TRUE nor FALSE, so each case proves the flag was written.
    BOOL translated = 7;
    EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, r.is_signed), r.value);
    EXPECT_EQ(translated, r.translated);
  }
  // An unknown id gives 0, and a null translated pointer is allowed.
  EXPECT_EQ(GetDlgItemInt(dialog, 99, nullptr, FALSE), 0u);
}

TEST_F(DialogManagerTest, EditingKeepsItsSelectionAndLimit) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
  t.Item(kEdit, u"", 10, WS_VISIBLE | WS_TABSTOP, 5, 5, 80, 12);
  HWND dialog = OpenBuilt(t);
  HWND edit = GetDlgItem(dialog, 10);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, u"abcdef");
  SendMessageW(edit, EM_SETSEL, 2, 4);  // "cd"
  device().input().Text(u"X");
  kernel().Settle();
  // The selection "cd" is replaced: "ab" + "X" + "ef".
  EXPECT_EQ(TextOf(edit), u"abXef");
  // 0 to -1 selects everything, so one backspace empties the field.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  device().input().Key(VK_BACK);
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"");
  device().input().Text(u"a\rb\tc");  // control characters type nothing on one line
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"abc");
  // The caret moves from the end to before "c", so "-" gives "ab-c".
  device().input().Key(VK_LEFT);
  device().input().Text(u"-");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"ab-c");
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // no selection; caret stays
  device().input().Text(u"+");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"ab-+c");
  // A program may set a text longer than the limit; typing stops at it.
  SendMessageW(edit, EM_LIMITTEXT, 4, 0);
  SetWindowTextW(edit, u"123456");
  EXPECT_EQ(TextOf(edit), u"123456");
  // All of "123456" is selected and replaced; typing stops after four letters.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  device().input().Text(u"abcdef");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"abcd");
}

TEST_F(DialogManagerTest, TapOnAnEditPlacesTheCaret) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 130, 60);
  t.Item(kEdit, u"", 10, WS_VISIBLE | WS_BORDER, 5, 5, 120, 12);
  HWND dialog = OpenBuilt(t);
  HWND edit = GetDlgItem(dialog, 10);
  SetWindowTextW(edit, u"wwwwwwww");
  RECT r;
  GetWindowRect(edit, &r);
  device().input().Tap({r.right - 2, (r.top + r.bottom) / 2});  // right of the text's end
  kernel().Settle();
  // The tap alone moves focus to the edit.
  EXPECT_EQ(GetFocus(), edit);
  device().input().Text(u"!");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"wwwwwwww!");
  device().input().Tap({r.left + 1, (r.top + r.bottom) / 2});  // before the first letter
  device().input().Text(u"?");
  kernel().Settle();
  EXPECT_EQ(TextOf(edit), u"?wwwwwwww!");
}

TEST_F(DialogManagerTest, AutoScrollingEditKeepsTheCaretInItsBox) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
  // Forty dialog units wide, far narrower than the 26 letters typed below.
  t.Item(kEdit, u"", 10, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 40, 12);
  HWND dialog = OpenBuilt(t);
  HWND edit = GetDlgItem(dialog, 10);
  ASSERT_NE(edit, nullptr);
  RECT r;
  GetWindowRect(edit, &r);
  int middle = (r.top + r.bottom) / 2;
  // Sends the key the given number of times, then settles once.
  auto key = [&](UINT vk, int times) {
    for (int i = 0; i < times; ++i) device().input().Key(vk);
    kernel().Settle();
  };
  // Taps at x on the edit's middle line, which places the caret, then types.
  auto type_at = [&](int x, const char16_t* text) {
    device().input().Tap({x, middle});
    device().input().Text(text);
    kernel().Settle();
  };

  // Typed past the box's width, the text moves left so the caret stays at the right edge.
  device().input().Text(u"abcdefghijklmnopqrstuvwxyz");
  kernel().Settle();
  // Moving the caret back inside what shows does not move the text: the right edge still
  // holds the end, so a tap there puts the caret after "z".
  key(VK_LEFT, 3);
  type_at(r.right - 4, u"1");
  EXPECT_EQ(TextOf(edit), u"abcdefghijklmnopqrstuvwxyz1");
  // Moving it to the start brings the start back into the box.
  key(VK_LEFT, 30);
  type_at(r.left + 4, u"2");
  EXPECT_EQ(TextOf(edit), u"2abcdefghijklmnopqrstuvwxyz1");
  // Back to the end, then a text short enough to fit: it shows from its start again.
  key(VK_RIGHT, 30);
  type_at(r.right - 4, u"3");
  EXPECT_EQ(TextOf(edit), u"2abcdefghijklmnopqrstuvwxyz13");
  // Selecting from 1 to the end and typing "x" leaves "2x", short enough to show from its start,
  // so a tap near the left edge puts the caret before "2".
  SendMessageW(edit, EM_SETSEL, 1, -1);
  device().input().Text(u"x");
  kernel().Settle();
  type_at(r.left + 4, u"4");
  EXPECT_EQ(TextOf(edit), u"42x");
}

TEST_F(DialogManagerTest, RadioButtonsClearTheOthersOfTheirGroup) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 80);
  // WS_GROUP on A starts a group that B continues; C starts a group of its own.
  t.Item(kButton, u"A", 1, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 5, 5, 60, 10)
      .Item(kButton, u"B", 2, WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 17, 60, 10)
      .Item(kButton, u"C", 3, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 5, 29, 60, 10)
      .Item(kButton, u"Frame", 4, WS_VISIBLE | BS_GROUPBOX, 0, 40, 90, 30);
  HWND dialog = OpenBuilt(t);
  ASSERT_NE(dialog, nullptr);
  CheckDlgButton(dialog, 1, BST_CHECKED);
  CheckDlgButton(dialog, 3, BST_CHECKED);
  // Cleared so that only the taps below are counted.
  log().clear();
  TapOn(GetDlgItem(dialog, 2));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 2), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 3), static_cast<UINT>(BST_CHECKED));  // another group
  TapOn(GetDlgItem(dialog, 4));  // a group box is no button
  std::vector<DialogMessage> commands = Logged(WM_COMMAND);
  // Exactly one WM_COMMAND arrives, from B, carrying its id and BN_CLICKED.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(2, BN_CLICKED));
}

TEST_F(DialogManagerTest, EndingAndClosingAModelessDialog) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
  t.Item(kButton, u"OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, 5, 5, 40, 12);
  HWND dialog = OpenBuilt(t);
  ASSERT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), 42);  // the answer left at DWLP_MSGRESULT
  // The close button of a dialog is its Cancel button.
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  kernel().Settle();
  std::vector<DialogMessage> commands = Logged(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // WM_CLOSE arrives as a command from IDCANCEL.
  EXPECT_EQ(LOWORD(commands[0].wParam), IDCANCEL);
  EXPECT_TRUE(EndDialog(dialog, 3));
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_TRUE(IsWindow(dialog));  // a modeless dialog only hides
}

// Answers WM_APP with 7 at DWLP_MSGRESULT.
INT_PTR CALLBACK AnswerSevenProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Every other message gets FALSE, the answer for "not handled".
  if (message != WM_APP) return FALSE;
  // The value left at DWLP_MSGRESULT becomes the result of SendMessageW.
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 7);
  return TRUE;
}

TEST_F(DialogManagerTest, ItsValuesLieAtThePointerSizedOffsets) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
  HWND dialog = OpenBuilt(t);
  ASSERT_NE(dialog, nullptr);
  const auto recording = reinterpret_cast<LONG_PTR>(&RecordingProc);
  // DWLP_DLGPROC holds the procedure given at creation.
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_DLGPROC), recording);
  // A pointer kept at DWLP_USER comes back whole and leaves the other two values be.
  int kept = 0;
  // Returns the previous value, 0, since nothing was kept there before.
  EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&kept)), 0);
  EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), 42);
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), 42);
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), reinterpret_cast<LONG_PTR>(&kept));
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_DLGPROC), recording);
  // The dialog's extra bytes end right after DWLP_USER's pointer. A read one pointer further is
  // refused, and so is a four-byte read starting six bytes in, which runs past that end.
  ExpectRefusals({
      {REFUSED(GetWindowLongPtrW(dialog, DWLP_USER + sizeof(LONG_PTR))), 0, ERROR_INVALID_INDEX},
      {REFUSED(GetWindowLongW(dialog, DWLP_USER + 6)), 0, ERROR_INVALID_INDEX},
  });
  // A procedure put at DWLP_DLGPROC takes the dialog's messages from then on.
  EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&AnswerSevenProc)),
            recording);
  EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), 7);
}

TEST_F(DialogManagerTest, FocusComesBackToTheLastControlOnReactivation) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
  t.Item(kEdit, u"", 10, WS_VISIBLE | WS_TABSTOP, 5, 5, 40, 12)
      .Item(kEdit, u"", 11, WS_VISIBLE | WS_TABSTOP, 5, 20, 40, 12);
  HWND dialog = OpenBuilt(t);
  // On opening, the first tab stop has focus.
  ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 10));
  TapOn(GetDlgItem(dialog, 11));
  ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 11));
  HWND other = nullptr;
  // A second top-level window, made in its own RunInProcess call, takes activation from the
  // dialog.
  RunInProcess([&] {
    other = CreateWindowExW(0, u"STATIC", u"Other", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                            nullptr, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    return 0;
  });
  ASSERT_EQ(GetActiveWindow(), other);
  RunInProcess([dialog] { return SetForegroundWindow(dialog) ? 0 : 1; });
  // Focus returns to control 11, where it last was, not to the first tab stop 10.
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
}

TEST_F(DialogManagerTest, InitCommonControlsAcceptsTheClassesItHas) {
  struct Case {
    DWORD size;
    DWORD classes;
    BOOL ok;
  };
  // A size one byte short is refused, and so is a class flag that InitCommonControlsEx does not
  // accept.
  const Case cases[] = {
      {sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES, TRUE},
      {sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS, TRUE},
      {sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS, TRUE},
      {sizeof(INITCOMMONCONTROLSEX) - 1, ICC_LISTVIEW_CLASSES, FALSE},
      {sizeof(INITCOMMONCONTROLSEX), 0x4000, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.classes);
    INITCOMMONCONTROLSEX init{c.size, c.classes};
    EXPECT_EQ(InitCommonControlsEx(&init), c.ok);
  }
  // A null pointer is refused as well.
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
