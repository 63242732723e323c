// What the controls share: their window procedures, their data on the window, notifications
// to the parent, colours and fonts.
#pragma once
#include "controls/controls.h"
#include "kernel/kernel.h"
#include "wm/wm.h"

namespace controls {

LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline wm::WindowManager& Wm() {
  return Controls::Live().wm();
}

// The data a control or dialog keeps on its window, or null when the window has none of type T.
template <class T>
T* DataOf(HWND window) {
  wm::Window* w = Wm().Get(window);
  return w ? dynamic_cast<T*>(w->extension.get()) : nullptr;
}

bool IsDisabled(const wm::Window& w);

// Sends the parent WM_COMMAND with the control's id and a notification code.
void NotifyParent(HWND control, WORD code);

// Asks the parent for a control's colours (WM_CTLCOLOR*): sets the DC's defaults (black text
// on white) first, and returns the parent's brush, or the white brush when it gives none.
HBRUSH ControlColours(HWND control, HDC dc, UINT message);

// Selects the control's font (WM_SETFONT) into a DC, if it has one.
void SelectControlFont(HWND control, HDC dc);

// Draws a frame of one pixel inside a rectangle.
void DrawFrame(HDC dc, const RECT& rect, HBRUSH brush);

// The dialog a control sits in (its nearest ancestor made by the dialog manager), or null.
HWND DialogOf(HWND control);

// True when a window lies inside another (its child, its child's child ...).
bool IsDescendant(HWND window, HWND ancestor);

// The first control of a dialog that the tab key stops at (visible and enabled), or null.
HWND FirstTabStop(HWND dialog);

// Records that a control took the focus, so that its dialog gives it back on reactivation.
void RememberFocus(HWND control);

// Gives a control of a dialog the focus as the dialog manager does: an edit control gets its
// whole text selected.
void FocusControl(HWND control);

// How a control takes the messages every control hears beyond its font; what is left false is
// the default window procedure's.
struct CommonHandling {
  bool shows_focus = false;      // WM_SETFOCUS and WM_KILLFOCUS repaint it
  bool remembers_focus = false;  // WM_SETFOCUS: its dialog gives it the focus back later
  bool shows_text = false;       // WM_SETTEXT repaints it with its new text
};

// The default procedure of the device's controls and dialogs, to which each hands the messages
// it does not handle itself: WM_ERASEBKGND erases nothing (a control's paint fills it whole; a
// dialog erases its own); the font (WM_SETFONT, WM_GETFONT) is kept on the window and
// WM_SETFONT repaints when asked; the focus and the text are taken as `handling` says; every
// other message goes to DefWindowProcW (the text's WM_GETTEXT, WM_GETTEXTLENGTH among them).
LRESULT DefControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       CommonHandling handling);

}  // namespace controls
