// Velloran started with a number of running programs' windows and its task list on screen:
// where its rows are, what it painted, and what the stylus does on it.
#pragma once
#include <string>
#include <vector>

#include "program/program_fixture.h"

namespace program_test {

constexpr int kHeaderHeight = 18;
constexpr int kRowHeight = 18;
constexpr uint32_t kPaleRow = 0xC8FFFF;  // 0xRRGGBB as the screen holds it
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint64_t kRefreshMs = 3000;

class TaskListTest : public ProgramTest {
 protected:
  static std::u16string TaskTitle(int i) {
    std::string digits = std::to_string(i);
    if (digits.size() < 2) digits = "0" + digits;
    return u"Task " + kernel::Utf16(digits);
  }
  // One program with `count` visible windows "Task 00", "Task 01", ...
  DWORD LaunchTasks(int count, const std::u16string& path = u"\\Windows\\many.exe") {
    std::vector<kernel::WindowSpec> windows;
    for (int i = 0; i < count; i++) windows.push_back({TaskTitle(i), u"ManyClass", true});
    WriteProgram(path, windows);
    return Launch(path);
  }
  void CloseWindowsOf(DWORD pid) {
    for (HWND window : device().wm().WindowsOf(pid)) device().wm().Post(window, WM_CLOSE, 0, 0);
    kernel().Settle();
  }
  // A program of one window that closes when asked, or refuses.
  void LaunchSingle(const std::u16string& path, const std::u16string& title, bool closes) {
    kernel::ProgramDescription description;
    description.windows = {{title, u"SingleClass", true}};
    description.closes = closes;
    description.icon = kernel::IconSpec{0x30A030, u"S"};
    ASSERT_TRUE(device().files().WriteFile(path, kernel::FormatProgramDescription(description)));
    Launch(path);
  }
  // Velloran started and brought forward, as a tap on its own tray icon does.
  void StartAndShow() {
    StartVelloran();
    ShowList();
  }
  void ShowList() {
    device().wm().Post(MainWindow(), 3029, 5000, WM_LBUTTONDOWN);
    kernel().Settle();
    Repaint();
  }
  // A fresh record of one whole paint of the main window (and the launcher).
  void Repaint() {
    device().gdi().ClearDrawOps();
    device().wm().Post(MainWindow(), WM_PAINT, 0, 0);
    kernel().Settle();
  }
  void Post(UINT message, WPARAM wparam, LPARAM lparam = 0) {
    device().gdi().ClearDrawOps();
    device().wm().Post(MainWindow(), message, wparam, lparam);
    kernel().Settle();
  }

  POINT ClientToScreen(int x, int y) {
    POINT origin = device().wm().ClientOrigin(MainWindow());
    return {origin.x + x, origin.y + y};
  }
  // The middle of the n-th row painted (0 is the first under the header).
  POINT RowPoint(int row) { return ClientToScreen(150, kHeaderHeight + kRowHeight * row + 9); }
  POINT HeaderPoint() { return ClientToScreen(60, 9); }
  RECT MainClient() { return device().wm().ClientRect(MainWindow()); }

  // The task titles drawn in the main window since the record was cleared, top row first.
  std::vector<std::u16string> PaintedTitles() {
    std::vector<std::u16string> titles;
    for (const gdi::DrawOp& op : DrawOpsOf(MainWindow())) {
      if (op.op != "DrawText" || (op.flags & DT_CALCRECT) || op.rect.left != 29) continue;
      titles.push_back(op.text);
    }
    return titles;
  }
  // The text drawn in the header's mode field.
  std::u16string PaintedMode() {
    std::u16string mode;
    for (const gdi::DrawOp& op : DrawOpsOf(MainWindow()))
      if (op.op == "DrawText" && op.rect.left == 112) mode = op.text;
    return mode;
  }
  int ScrollPos() { return device().wm().Get(MainWindow())->vscroll.nPos; }
  std::u16string ForegroundTitle() {
    const wm::Window* window = device().wm().Get(device().wm().foreground());
    return window ? window->title : u"";
  }
  bool MainMinimized() { return device().wm().Get(MainWindow())->minimized; }
};

}  // namespace program_test
