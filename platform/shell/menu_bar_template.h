// A menu-bar description: the RCDATA resource SHCreateMenuBar reads. 16-bit words: the id of
// the menu whose popups are the drop-downs, the button count, then seven words per button.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace shell {

struct MenuBarTemplateButton {
  uint16_t image = 0;  // index into the button bitmap; 0xFFFE (I_IMAGENONE) for none
  uint16_t command = 0;
  uint16_t state = 0;      // TBSTATE_ bits
  uint16_t style = 0;      // TBSTYLE_ bits
  uint16_t string_id = 0;  // 0 or an id without a string: no text
  uint16_t submenu = 0;    // index of the drop-down's popup in the menu; 0xFFFF for none
};

struct MenuBarTemplate {
  uint16_t menu_id = 0;
  std::vector<MenuBarTemplateButton> buttons;
};

inline constexpr uint16_t kNoSubmenu = 0xFFFF;

// nullopt when the data is shorter than its button count says.
std::optional<MenuBarTemplate> ParseMenuBarTemplate(std::span<const uint8_t> data);

}  // namespace shell
