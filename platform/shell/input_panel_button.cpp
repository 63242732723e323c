#include "shell/input_panel_button.h"

#include "shell/paint.h"
#include "shell/shell.h"

namespace shell {

namespace {
constexpr int kButtonWidth = 24;  // logical pixels
}  // namespace

RECT InputPanelButtonRect(const RECT& bar_client) {
  int width = kButtonWidth * paint::Scale();
  return RECT{bar_client.right - width, 1, bar_client.right, bar_client.bottom};
}

// A keyboard 16 by 10 logical pixels: its outline, two rows of keys and a space bar, with a
// small triangle beside it for the panel that goes up from the bar.
void PaintInputPanelButton(HDC dc, const RECT& button) {
  int s = paint::Scale();
  COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  int left = button.left + s;
  int top = (button.top + button.bottom) / 2 - 5 * s;
  paint::Frame(dc, RECT{left, top, left + 16 * s, top + 10 * s}, ink);
  for (int row = 0; row < 2; ++row)
    for (int key = 0; key < 5; ++key) {
      int x = left + 2 * s + key * 3 * s, y = top + 2 * s + row * 2 * s;
      paint::Fill(dc, RECT{x, y, x + s, y + s}, ink);
    }
  paint::Fill(dc, RECT{left + 4 * s, top + 7 * s, left + 12 * s, top + 8 * s}, ink);
  int tip_x = left + 20 * s, tip_y = top + 3 * s;
  for (int row = 0; row <= 2 * s; ++row)
    paint::Fill(dc, RECT{tip_x - row, tip_y + row, tip_x + row + 1, tip_y + row + 1}, ink);
}

void ToggleInputPanel(Shell& shell) {
  shell.set_input_panel_shown(!shell.input_panel_shown());
}

}  // namespace shell
