// Velloran brought forward with planted launcher panes: where its strip entries and cells are on
// the screen, what the stylus does there, and what was started.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "program/program_fixture.h"

namespace program_test {

// A launcher item as stored: its title and, when not empty, its path.
struct PlantedItem {
  std::u16string title;
  std::u16string path;
};

class LauncherTest : public ProgramTest {
 protected:
  // Plants the settings and each pane's items, starts Velloran and brings it forward.
  void StartWithPanes(const SettingsRecord& record,
                      const std::vector<std::vector<PlantedItem>>& panes) {
    PlantSettings(record);
    for (size_t pane = 0; pane < panes.size(); pane++)
      for (size_t i = 0; i < panes[pane].size(); i++) {
        PlantText(ItemValue(u'T', pane, i), panes[pane][i].title);
        if (!panes[pane][i].path.empty()) PlantText(ItemValue(u'P', pane, i), panes[pane][i].path);
      }
    StartVelloran();
    BringForward();
  }
  // As a tap on Velloran's own tray icon does, over whatever was started last.
  void BringForward() {
    device().wm().Post(MainWindow(), 3029, 5000, WM_LBUTTONDOWN);
    kernel().Settle();
  }
  // "LT001", "LP212": the stored name of a pane item (i counts from 0).
  static std::u16string ItemValue(char16_t kind, size_t pane, size_t i) {
    std::string digits = std::to_string(i + 1);
    if (digits.size() < 2) digits = "0" + digits;
    return std::u16string(u"L") + kind + kernel::Utf16(std::to_string(pane) + digits);
  }
  // The titles stored for a pane, in order, up to the first missing one.
  std::vector<std::u16string> StoredTitles(size_t pane) {
    std::vector<std::u16string> titles;
    for (size_t i = 0;; i++) {
      std::optional<std::u16string> title = StoredText(ItemValue(u'T', pane, i));
      if (!title) return titles;
      titles.push_back(*title);
    }
  }
  // The number of cells the launcher draws an icon in, at a fresh paint.
  size_t DrawnIconCount() {
    device().gdi().ClearDrawOps();
    SendPaint();
    size_t icons = 0;
    for (const gdi::DrawOp& op : DrawOpsOf(LauncherWindow()))
      if (op.op == "DrawIcon" && op.rect.top >= 21) icons++;
    return icons;
  }
  void SendPaint() {
    device().wm().Post(MainWindow(), WM_PAINT, 0, 0);
    kernel().Settle();
  }

  POINT LauncherPoint(int x, int y) {
    POINT origin = device().wm().ClientOrigin(LauncherWindow());
    return {origin.x + x, origin.y + y};
  }
  // The middle of a strip entry: 0 the battery gauge, 1..7 the icons.
  POINT StripPoint(int entry) {
    return LauncherPoint(entry == 0 ? 50 : 105 + 19 * (entry - 1) + 9, 10);
  }
  // The middle of the cell at index on a 240-pixel-wide screen (12 cells a row).
  POINT CellPoint(int index) {
    return LauncherPoint(1 + 20 * (index % 12) + 9, 19 * (index / 12 + 1) + 9);
  }

  std::vector<std::u16string> LastMenu() {
    std::vector<std::vector<std::u16string>> menus = PopupMenus();
    return menus.empty() ? std::vector<std::u16string>{} : menus.back();
  }
  // Holds the cell and chooses text from its menu.
  void HoldCellAndChoose(int index, const std::u16string& text) {
    Press(CellPoint(index), true);
    ASSERT_TRUE(Choose(text)) << kernel::Utf8(text);
  }

  // The last program started since the test began: its path and command line.
  std::pair<std::u16string, std::u16string> LastStarted() {
    const std::vector<kernel::StartRecord>& history = kernel().start_history();
    if (history.empty()) return {};
    return {history.back().path, history.back().command_line};
  }
  size_t StartCount() { return kernel().start_history().size(); }
  std::u16string ForegroundTitle() {
    const wm::Window* window = device().wm().Get(device().wm().foreground());
    return window ? window->title : u"";
  }
};

}  // namespace program_test
