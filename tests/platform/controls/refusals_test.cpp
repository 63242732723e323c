// Stale and made-up dialog handles, missing controls and missing records at the dialog and
// common-control calls: each is refused with the device's failure value and last error.
#include <gtest/gtest.h>

#include <commctrl.h>

#include "dialog_fixture.h"
#include "support/refusal_table.h"
#include "template_builder.h"

namespace {

// Id of the template's only control, an edit; the second test uses 11 as an id no control carries.
constexpr int kAmountId = 10;

class DialogRefusalTest : public DialogTest {
 protected:
  // Takes the builder by reference because get() hands out a pointer into the builder's own
  // storage, which the lambda given to Open captures; the builder must outlive the dialog's
  // creation.
  HWND OpenWithEdit(TemplateBuilder& t) {
    const DLGTEMPLATE* bytes = t.get();
    return Open(
        [=] { return CreateDialogIndirectParamW(nullptr, bytes, nullptr, RecordingProc, 0); });
  }

  // Built once per fixture object: one bordered edit at id 10 holding "12", which the last check
  // of the second test reads back as a number.
  TemplateBuilder template_ = [] {
    TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 60);
    t.Item(kEdit, u"12", kAmountId, WS_VISIBLE | WS_BORDER, 5, 5, 40, 12);
    return t;
  }();
};

TEST_F(DialogRefusalTest, StaleAndMadeUpDialogsAreRefusedByEveryCall) {
  HWND stale = OpenWithEdit(template_);
  ASSERT_NE(stale, nullptr);
  // The dialog is destroyed through RunInProcess, whose lambda returns 0 only if DestroyWindow
  // succeeded, leaving a handle that no longer names a window.
  RunInProcess([stale] { return DestroyWindow(stale) ? 0 : 1; });
  const struct {
    const char* which;
    HWND dialog;
  } handles[] = {{"stale", stale}, {"made-up", reinterpret_cast<HWND>(uintptr_t{0x1234})}};
  // The same template that opened the dialog is passed with each bad owner, so a refusal there
  // comes from the owner handle alone.
  const DLGTEMPLATE* bytes = template_.get();
  for (const auto& handle : handles) {
    SCOPED_TRACE(handle.which);
    HWND h = handle.dialog;
    // Both outputs start non-empty and TRUE so that the checks after the table can show that the
    // refused calls wrote to them.
    WCHAR text[8] = u"junk";
    BOOL translated = TRUE;
    MSG msg{h, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // Each row gives the call, the value it must return and the last error it must leave; only
    // IsDialogMessageW is expected to leave the last error as it was.
    ExpectRefusals({
        {REFUSED(GetDlgItem(h, kAmountId)), 0, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(GetDlgCtrlID(h)), 0, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(SetDlgItemTextW(h, kAmountId, u"x")), FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(GetDlgItemTextW(h, kAmountId, text, 8)), 0, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(SetDlgItemInt(h, kAmountId, 5, FALSE)), FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(GetDlgItemInt(h, kAmountId, &translated, FALSE)), 0, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(SendDlgItemMessageW(h, kAmountId, WM_GETTEXTLENGTH, 0, 0)), 0,
         ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(CheckDlgButton(h, kAmountId, BST_CHECKED)), FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(IsDlgButtonChecked(h, kAmountId)), 0, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(EndDialog(h, IDOK)), FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {REFUSED(IsDialogMessageW(h, &msg)), FALSE, kLastErrorUntouched},
        {REFUSED(CreateDialogIndirectParamW(nullptr, bytes, h, RecordingProc, 0)), 0,
         ERROR_INVALID_WINDOW_HANDLE},
    });
    EXPECT_EQ(text[0], 0) << "a refused GetDlgItemTextW leaves an empty text";
    EXPECT_FALSE(translated);
  }
  EXPECT_EQ(Logged(WM_INITDIALOG).size(), 1u) << "no dialog was made for a bad owner";
}

TEST_F(DialogRefusalTest, MissingControlsAndRecordsAreRefused) {
  HWND dialog = OpenWithEdit(template_);
  ASSERT_NE(dialog, nullptr);
  HWND edit = GetDlgItem(dialog, kAmountId);
  BOOL translated = TRUE;
  // The dialog is valid here, so calls naming id 11 fail with ERROR_CONTROL_ID_NOT_FOUND rather
  // than a handle error, while a null template or init record gives ERROR_INVALID_PARAMETER.
  ExpectRefusals({
      {REFUSED(SetDlgItemInt(dialog, 11, 5, FALSE)), FALSE, ERROR_CONTROL_ID_NOT_FOUND},
      {REFUSED(GetDlgItemInt(dialog, 11, &translated, TRUE)), 0, ERROR_CONTROL_ID_NOT_FOUND},
      {REFUSED(SendDlgItemMessageW(dialog, 11, WM_GETTEXTLENGTH, 0, 0)), 0,
       ERROR_CONTROL_ID_NOT_FOUND},
      {REFUSED(CheckDlgButton(dialog, 11, BST_CHECKED)), FALSE, ERROR_CONTROL_ID_NOT_FOUND},
      {REFUSED(IsDlgButtonChecked(dialog, 11)), 0, ERROR_CONTROL_ID_NOT_FOUND},
      {REFUSED(EndDialog(edit, IDOK)), FALSE, ERROR_INVALID_WINDOW_HANDLE},  // not a dialog
      {REFUSED(IsDialogMessageW(dialog, nullptr)), FALSE, kLastErrorUntouched},
      {REFUSED(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, RecordingProc, 0)), 0,
       ERROR_INVALID_PARAMETER},
      {REFUSED(InitCommonControlsEx(nullptr)), FALSE, ERROR_INVALID_PARAMETER},
  });
  EXPECT_FALSE(translated);
  // None of the refusals closed or altered the dialog: the edit still reads as the unsigned 12
  // from the template.
  EXPECT_TRUE(IsWindowVisible(dialog)) << "still open";
  EXPECT_EQ(GetDlgItemInt(dialog, kAmountId, &translated, FALSE), 12u);
}

}  // namespace
