// The window procedure of every simulated program's windows.
#pragma once
#include <optional>
#include <string>

#include <windows.h>

namespace kernel {
class Kernel;
}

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

// The window extra bytes of a program window's class: the window keeps there the kernel that
// runs its program, which it tells when its program ends with its last window.
inline constexpr int kProgramWindowExtra = sizeof(LONG_PTR);
void KeepKernel(HWND window, kernel::Kernel& kernel);

LRESULT CALLBACK ProgramWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace programs
