// Small drawing helpers shared by the shell's windows (title bar, menu bar, menus, boxes),
// all made of the device's own GDI calls.
#pragma once
#include <string>

#include <windows.h>

namespace shell::paint {

// 1 on a 240-wide screen, 2 on a 480-wide one: the shell's sizes grow with the icons.
int Scale();
void Fill(HDC dc, const RECT& rect, COLORREF colour);
void Frame(HDC dc, const RECT& rect, COLORREF colour);
// Draws text in a colour with one of the shell's fonts (Shell::Font), transparent background.
void Text(HDC dc, const std::u16string& text, RECT rect, UINT format, COLORREF colour, HFONT font);
// The size of text drawn with one of the shell's fonts and DrawTextW's rules for `format` (a
// single line unless `format` asks for word breaks within `width`).
SIZE MeasureText(const std::u16string& text, UINT format, HFONT font, int width = 0);

}  // namespace shell::paint
