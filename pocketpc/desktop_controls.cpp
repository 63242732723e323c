#include "pocketpc/desktop_controls.h"

#include <string>
#include <utility>

#include "hardware/hardware.h"
#include "input/input.h"
#include "kernel/text.h"
#include "pocketpc/script.h"
#include "pocketpc/settle.h"
#include "pocketpc/wheel.h"

namespace pocketpc {

void DesktopControls::ButtonDown(MouseButton button, int x, int y, uint64_t now_ms) {
  if (button == MouseButton::Left) stylus_.Down(DevicePoint(x, y), now_ms);
  if (button == MouseButton::Right) Apply(stylus_.DownHeld(DevicePoint(x, y), now_ms));
}

void DesktopControls::ButtonUp(MouseButton button, uint64_t now_ms) {
  if (button != MouseButton::Other) Apply(stylus_.Up(now_ms));
}

void DesktopControls::Wheel(int x, int y, int notches) {
  if (ScrollWheel(device_, DevicePoint(x, y), notches)) Settle();
}

void DesktopControls::Tick(uint64_t now_ms) {
  Apply(stylus_.Tick(now_ms));
}

void DesktopControls::Apply(StylusAct act) {
  if (act == StylusAct::None) return;
  act == StylusAct::Tap ? device_.input().Tap(stylus_.point())
                        : device_.input().Hold(stylus_.point());
  Settle();
}

void DesktopControls::Settle() {
  SettleDevice(device_);
}

// Keys that have a name; characters arrive as text.
void DesktopControls::Key(SDL_Keycode key, bool repeat) {
  static constexpr std::pair<SDL_Keycode, UINT> kKeys[] = {
      {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},      {SDLK_LEFT, VK_LEFT},
      {SDLK_RIGHT, VK_RIGHT},   {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},
  };
  if (key == SDLK_F12) {
    if (repeat) return;
    device_.hardware().PressPowerButton();
    Settle();
    return;
  }
  for (auto [sdl, vk] : kKeys) {
    if (sdl != key) continue;
    device_.input().Key(vk);
    Settle();
    return;
  }
}

// Each character is pressed on the keyboard when a key types it, else typed as text.
void DesktopControls::Text(const char* utf8) {
  std::u16string text = kernel::Utf16(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
    if (UINT vk = pair ? 0 : CharacterKey(text[i]))
      device_.input().Key(vk);
    else
      device_.input().Text(text.substr(i, pair ? 2 : 1));
    Settle();
    if (pair) ++i;
  }
}

}  // namespace pocketpc
