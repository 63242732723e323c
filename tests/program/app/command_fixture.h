// Velloran running with some programs beside it, driven by its commands: what the shell showed
// (message boxes, the menu bar's buttons, the View menu) and the answers a person gives.
#pragma once
#include <string>
#include <vector>

#include "program/tasks/task_list_fixture.h"

namespace program_test {

constexpr uint32_t kMessageBoxQuestion = 0x40034;  // MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST

struct ShownBox {
  std::u16string text;
  std::u16string caption;
  uint32_t style = 0;
  bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* out) {
  *out << '"' << kernel::Utf8(box.text) << "\" / \"" << kernel::Utf8(box.caption) << "\" style "
       << box.style;
}

class CommandTest : public TaskListTest {
 protected:
  // Velloran started with these flags and panes (lines 4, 2, 3, ... by default).
  DWORD StartWith(uint32_t flags, uint32_t pane_count = 2) {
    SettingsRecord record;
    record.flags = flags;
    record.pane_count = pane_count;
    for (uint32_t i = 2; i < pane_count; i++)
      record.titles[i] = u"Pane " + kernel::Utf16(std::to_string(i + 1));
    PlantSettings(record);
    return StartVelloran();
  }
  void Command(WORD id) { Post(WM_COMMAND, id); }

  // Every message box shown since boot, oldest first.
  std::vector<ShownBox> Boxes() {
    std::vector<ShownBox> boxes;
    for (const auto& box : device().shell().DumpMessageBoxes())
      boxes.push_back({kernel::Utf16(box["text"].get<std::string>()),
                       kernel::Utf16(box["caption"].get<std::string>()),
                       box["style"].get<uint32_t>()});
    return boxes;
  }
  bool BoxOpen() { return !device().shell().open_boxes().empty(); }
  void Answer(int id) {
    ASSERT_TRUE(device().input().AnswerMessageBox(id));
    kernel().Settle();
  }

  shell::MenuBar* VelloranMenuBar() {
    const wm::Window* main = device().wm().Get(MainWindow());
    return main ? device().shell().menu_bars().Newest(main->pid) : nullptr;
  }
  // The pane buttons (40076..40081) that show, and the one pressed (-1 for none).
  std::vector<bool> PaneButtonsShown() {
    std::vector<bool> shown;
    for (UINT id = 40076; id <= 40081; id++)
      shown.push_back(!VelloranMenuBar()->FindCommand(id)->hidden());
    return shown;
  }
  int PressedPane() {
    int pressed = -1;
    for (UINT id = 40076; id <= 40081; id++)
      if (VelloranMenuBar()->FindCommand(id)->pressed()) {
        EXPECT_EQ(pressed, -1) << "more than one pane button pressed";
        pressed = static_cast<int>(id - 40076);
      }
    return pressed;
  }
  // The View menu's entries, top first; a separator reads "-".
  std::vector<std::u16string> ViewMenu() {
    std::vector<std::u16string> texts;
    HMENU view = VelloranMenuBar()->FindCommand(40017)->popup;
    for (const shell::MenuItem& item : shell::FindMenu(view)->items)
      texts.push_back(item.separator() ? u"-" : item.text);
    return texts;
  }
  void OpenViewMenu() {
    ASSERT_TRUE(device().input().TapMenuBar(u"View"));
    kernel().Settle();
  }
  RECT MainRect() { return device().wm().Get(MainWindow())->rect; }
  std::string Cursor() { return device().input().CursorName(); }
  uint64_t Now() { return kernel().now(); }
  // The child of a dialog with a control id; null when it has none.
  HWND Control(HWND dialog, int id) {
    const wm::Window* w = device().wm().Get(dialog);
    if (!w) return nullptr;
    for (HWND child : w->children)
      if (device().wm().Get(child)->id == id) return child;
    return nullptr;
  }
};

}  // namespace program_test
