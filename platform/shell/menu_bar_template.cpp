#include "shell/menu_bar_template.h"

namespace shell {

std::optional<MenuBarTemplate> ParseMenuBarTemplate(std::span<const uint8_t> data) {
  auto word = [&](size_t index) {
    return static_cast<uint16_t>(data[2 * index] | (data[2 * index + 1] << 8));
  };
  constexpr size_t kWordsPerButton = 7;
  if (data.size() < 4) return std::nullopt;
  MenuBarTemplate bar;
  bar.menu_id = word(0);
  size_t count = word(1);
  if (data.size() / 2 < 2 + count * kWordsPerButton) return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    size_t at = 2 + i * kWordsPerButton;
    MenuBarTemplateButton b;
    b.image = word(at);
    b.command = word(at + 1);
    b.state = word(at + 2);
    b.style = word(at + 3);
    b.string_id = word(at + 4);
    b.submenu = word(at + 6);  // word 5 is reserved
    bar.buttons.push_back(b);
  }
  return bar;
}

}  // namespace shell
