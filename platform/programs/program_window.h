// The window procedure of every simulated program's windows.
#pragma once
#include <optional>
#include <string>

#include <windows.h>

namespace programs {

// Where a program window's body lies in it (below the title, inset at the sides and the
// bottom), and the body's control id, beyond what a program's menu uses.
inline constexpr int kProgramBodyLeft = 4;
inline constexpr int kProgramBodyTop = 24;
inline constexpr int kProgramBodyId = 0x7B0D;

// Gives a program window a body of text below its title, wrapped to the window's width (a
// child window); nothing for empty text.
void ShowBody(HWND window, const std::u16string& text);
// The text a simulated program's window shows below its title (empty for none); nullopt for
// any other window.
std::optional<std::u16string> ShownBody(HWND window);

LRESULT CALLBACK ProgramWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace programs
