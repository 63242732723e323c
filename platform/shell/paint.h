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
// Draws text in a colour with the shell's font (bold or normal), transparent background.
void Text(HDC dc, const std::u16string& text, RECT rect, UINT format, COLORREF colour, bool bold);
// The size of text drawn with the shell's font and DrawTextW's rules for `format` (a single
// line unless `format` asks for word breaks within `width`).
SIZE MeasureText(const std::u16string& text, UINT format, bool bold, int width = 0);
// The shell's fonts, made on first use and kept for the device's life.
HFONT Font(bool bold);

}  // namespace shell::paint
