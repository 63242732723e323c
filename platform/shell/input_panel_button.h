// The input-panel button at the right end of every menu bar: a small keyboard that shows the
// input panel when it is down and takes it away when it is up, as SipShowIM does. The panel
// types into the window with the focus, which the tap leaves where it was (a menu bar never
// takes the activation). The program's own buttons lie left of it.
#pragma once
#include <windows.h>

namespace shell {

class Shell;

// The button's place in a menu bar of this client width, in the bar's client coordinates.
RECT InputPanelButtonRect(const RECT& bar_client);
void PaintInputPanelButton(HDC dc, const RECT& button);
// A tap on the button: the panel goes up when it is down, and down when it is up.
void ToggleInputPanel(Shell& shell);

}  // namespace shell
