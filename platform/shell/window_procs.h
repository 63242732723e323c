// The procedures of the shell's window classes. A message for one of the shell's windows reaches
// the shell through them from any program's message loop (DispatchMessageW, SendMessageW), so
// they live on the API side (window_procs_api.cpp): each finds the current device's shell and
// hands the message to the part that owns the window.
#pragma once
#include <windows.h>

namespace shell {

LRESULT CALLBACK TitleBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MessageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BubbleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK InputPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shell
