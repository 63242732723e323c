// The dialog window's procedure: it hands each message to the program's dialog procedure and
// does the default handling for the messages that procedure leaves.
#include "controls/control_common.h"
#include "controls/dialog.h"
#include "gdi/gdi.h"
#include "kernel/text.h"
#include "wm/logical_messages.h"

namespace controls {

namespace {

// Messages whose answer is the dialog procedure's own return value; for every other message
// a procedure that handles it leaves its answer at DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return true;
    default: return false;
  }
}

bool IsCtlColor(UINT message) {
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

HBRUSH WhiteBrush() {
  return reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

LRESULT OnEraseBackground(HWND dialog, HDC dc) {
  // The program may colour its dialog; the Pocket PC's dialogs are white otherwise.
  auto brush = reinterpret_cast<HBRUSH>(Wm().Send(
      dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
  RECT client = Wm().ClientRect(dialog);
  FillRect(dc, &client, brush ? brush : WhiteBrush());
  return 1;
}

LRESULT OnDefaultColours(HDC dc) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(WhiteBrush());
}

// Coming back to a dialog gives the focus back to the control that had it (or the first one
// that takes it).
LRESULT OnDialogActivate(HWND dialog, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) return 0;
  DialogData* data = DataOf<DialogData>(dialog);
  HWND target =
      data && IsDescendant(data->focus_save, dialog) ? data->focus_save : FirstTabStop(dialog);
  if (target) FocusControl(target);
  return 0;
}

LRESULT OnDialogDestroy(HWND dialog) {
  DialogData* data = DataOf<DialogData>(dialog);
  if (data && data->owns_font) {
    DeleteObject(data->font);
    data->owns_font = false;
    data->font = nullptr;
  }
  return 0;
}

LRESULT DefaultDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsCtlColor(message)) return OnDefaultColours(reinterpret_cast<HDC>(wParam));
  switch (message) {
    case WM_ERASEBKGND: return OnEraseBackground(dialog, reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE: return OnDialogActivate(dialog, wParam);
    // Closing a dialog is its Cancel button's click.
    case WM_CLOSE: Wm().Post(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return 0;
    case WM_DESTROY: return OnDialogDestroy(dialog);
    default: return DefControlProc(dialog, message, wParam, lParam, {});
  }
}

}  // namespace

LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  wm::Window* w = Wm().Get(dialog);
  if (!w) return 0;
  // The program's procedure sits at DWLP_DLGPROC, where SetWindowLongPtrW may replace it; none
  // is there until the dialog's controls are made.
  DLGPROC proc = nullptr;
  w->ReadExtra(DWLP_DLGPROC, &proc);
  if (proc) {
    // The dialog window is the device's, drawn in the screen's pixels; its procedure is the
    // program's code and speaks the program's coordinates, in what it asks and what it hears.
    kernel::CodeScaleScope program_code(kernel::kProcessScale);
    LPARAM heard = wm::LogicalLParam(message, lParam, Controls::Live().gdi().ProcessScale(w->pid));
    INT_PTR handled = proc(dialog, message, wParam, heard);
    // WM_INITDIALOG's answer, and a brush for the colour messages, is the procedure's result.
    if (message == WM_INITDIALOG || (handled && AnswersDirectly(message))) return handled;
    w = Wm().Get(dialog);  // the procedure may have destroyed its dialog
    if (!w) return 0;
    if (handled) {
      LRESULT answer = 0;
      w->ReadExtra(DWLP_MSGRESULT, &answer);
      return answer;
    }
  }
  return DefaultDialogProc(dialog, message, wParam, lParam);
}

HWND DialogOf(HWND control) {
  for (wm::Window* w = Wm().Get(control); w; w = Wm().Get(w->parent)) {
    if (dynamic_cast<DialogData*>(w->extension.get())) return w->hwnd();
    if (!w->is_child()) break;
  }
  return nullptr;
}

bool IsDescendant(HWND window, HWND ancestor) {
  for (wm::Window* w = Wm().Get(window); w && w->is_child(); w = Wm().Get(w->parent))
    if (w->parent == ancestor) return true;
  return false;
}

HWND FirstTabStop(HWND dialog) {
  wm::Window* d = Wm().Get(dialog);
  if (!d) return nullptr;
  for (HWND child : d->children) {
    wm::Window* c = Wm().Get(child);
    if (c && (c->style & WS_TABSTOP) && c->visible() && !IsDisabled(*c)) return child;
  }
  return nullptr;
}

void RememberFocus(HWND control) {
  HWND dialog = DialogOf(control);
  if (DialogData* data = DataOf<DialogData>(dialog); data && dialog != control)
    data->focus_save = control;
}

void FocusControl(HWND control) {
  Wm().SetFocus(control);
  wm::Window* w = Wm().Get(control);
  if (w && kernel::EqualsNoCase(w->class_name, u"EDIT")) Wm().Send(control, EM_SETSEL, 0, -1);
}

}  // namespace controls
