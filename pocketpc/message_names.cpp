/*
 * Maps window-message names to numbers for scripts and tells which of a message's parameters are
 * pointers. Both lookups scan one table in order: MessageByName by name, ignoring ASCII case, and
 * PointerParamsOf by number, so the first row with a number decides its parameters.
 */
#include "pocketpc/message_names.h"

#include "pocketpc/ascii.h"

namespace pocketpc {

namespace {

// One table row: the name as scripts write it, its number, and its pointer parameters (none unless
// given).
struct NamedMessage {
  std::string_view name;
  UINT message;
  PointerParams pointers = {};
};

// Marks the LPARAM alone as a pointer; no row marks the WPARAM.
constexpr PointerParams kL{.lparam = true};

// Every message winuser.h defines, by its name there, with the parameters that the device and
// its programs read as pointers (a string, a structure, a timer procedure).
constexpr NamedMessage kMessages[] = {
    {"WM_NULL", WM_NULL},
    {"WM_CREATE", WM_CREATE, kL},
    {"WM_DESTROY", WM_DESTROY},
    {"WM_MOVE", WM_MOVE},
    {"WM_SIZE", WM_SIZE},
    {"WM_ACTIVATE", WM_ACTIVATE},
    {"WM_SETFOCUS", WM_SETFOCUS},
    {"WM_KILLFOCUS", WM_KILLFOCUS},
    {"WM_ENABLE", WM_ENABLE},
    {"WM_SETREDRAW", WM_SETREDRAW},
    {"WM_SETTEXT", WM_SETTEXT, kL},
    {"WM_GETTEXT", WM_GETTEXT, kL},
    {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH},
    {"WM_PAINT", WM_PAINT},
    {"WM_CLOSE", WM_CLOSE},
    {"WM_QUIT", WM_QUIT},
    {"WM_ERASEBKGND", WM_ERASEBKGND},
    {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE},
    {"WM_SHOWWINDOW", WM_SHOWWINDOW},
    {"WM_SETTINGCHANGE", WM_SETTINGCHANGE, kL},
    {"WM_SETCURSOR", WM_SETCURSOR},
    {"WM_DRAWITEM", WM_DRAWITEM, kL},
    {"WM_SETFONT", WM_SETFONT},
    {"WM_GETFONT", WM_GETFONT},
    {"WM_WINDOWPOSCHANGED", WM_WINDOWPOSCHANGED, kL},
    {"WM_NOTIFY", WM_NOTIFY, kL},
    {"WM_HELP", WM_HELP, kL},
    {"WM_KEYDOWN", WM_KEYDOWN},
    {"WM_KEYUP", WM_KEYUP},
    {"WM_CHAR", WM_CHAR},
    {"WM_INITDIALOG", WM_INITDIALOG},
    {"WM_COMMAND", WM_COMMAND},
    {"WM_SYSCOMMAND", WM_SYSCOMMAND},
    {"WM_TIMER", WM_TIMER, kL},
    {"WM_HSCROLL", WM_HSCROLL},
    {"WM_VSCROLL", WM_VSCROLL},
    {"WM_INITMENUPOPUP", WM_INITMENUPOPUP},
    {"WM_CTLCOLORMSGBOX", WM_CTLCOLORMSGBOX},
    {"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT},
    {"WM_CTLCOLORLISTBOX", WM_CTLCOLORLISTBOX},
    {"WM_CTLCOLORBTN", WM_CTLCOLORBTN},
    {"WM_CTLCOLORDLG", WM_CTLCOLORDLG},
    {"WM_CTLCOLORSCROLLBAR", WM_CTLCOLORSCROLLBAR},
    {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC},
    {"WM_MOUSEMOVE", WM_MOUSEMOVE},
    {"WM_LBUTTONDOWN", WM_LBUTTONDOWN},
    {"WM_LBUTTONUP", WM_LBUTTONUP},
    {"WM_LBUTTONDBLCLK", WM_LBUTTONDBLCLK},
    {"WM_USER", WM_USER},
    {"WM_APP", WM_APP},
};

}  // namespace

// A linear scan: "wm_settext" finds WM_SETTEXT, and a name with no row gives nullopt.
std::optional<UINT> MessageByName(std::string_view name) {
  for (const NamedMessage& entry : kMessages)
    if (EqualsAsciiNoCase(entry.name, name)) return entry.message;
  return std::nullopt;
}

PointerParams PointerParamsOf(UINT message) {
  for (const NamedMessage& entry : kMessages)
    if (entry.message == message) return entry.pointers;
  // A number with no row, such as WM_USER + 1, has no pointer parameters, so any value may be
  // posted in either.
  return {};
}

}  // namespace pocketpc
