// A day on the device in virtual time: programs start and close every few minutes, a launcher
// pane is edited and Velloran exits and starts again every hour. At each hour mark the device
// holds exactly what it held at the first one: nothing Velloran or the device keeps grows.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/resource_dump.h"
#include "program/launcher/launcher_fixture.h"
#include "support/sanitized_build.h"

namespace program_test {
namespace {

using nlohmann::json;

// Sanitized builds run fewer hours: each hour runs the same steps, so a few show any growth.
constexpr int kHours = kSanitizedBuild ? 6 : 24;

constexpr uint64_t kMinute = 60 * 1000;

const std::u16string kPrograms[] = {u"\\Windows\\notes.exe", u"\\Windows\\pword.exe",
                                    u"\\Windows\\calc.exe", u"\\Windows\\tasks.exe"};

class SoakTest : public LauncherTest {
 protected:
  // What the device holds: the dump's resources with the heaps named by program (a restarted
  // Velloran has a new pid), every live handle, tray icons and timers.
  json Held() {
    json held = device::DumpResources(device());
    json heaps = json::object();
    for (const json& heap : held["heaps"])
      heaps[heap["path"].get<std::string>()] = {heap["bytes"], heap["blocks"]};
    held["heaps"] = heaps;
    held["handles"] = kernel().handles().CountAll();
    held["tray_icons"] = device().shell().tray().icons().size();
    held["timers"] = device().wm().timers().size();
    return held;
  }

  // A program runs for a few minutes, then closes: asked through its window, or ended from
  // outside, by turns.
  void RunProgramFor(const std::u16string& path, uint64_t ms, bool ask) {
    DWORD pid = Launch(path);
    Wait(ms / 2);
    if (ask) {
      for (HWND window : device().wm().WindowsOf(pid)) device().wm().Post(window, WM_CLOSE, 0, 0);
      kernel().Settle();
    }
    if (Running(pid)) kernel().TerminateProcess(pid, 1);
    kernel().Settle();
    Wait(ms / 2);
  }

  // An icon added to the pane and removed again.
  void EditPane() {
    BringForward();
    HoldCellAndChoose(0, u"Copy");
    HoldCellAndChoose(4, u"Paste");
    ASSERT_EQ(StoredTitles(0), (std::vector<std::u16string>{u"Notes", u"Notes"}));
    HoldCellAndChoose(1, u"Delete");
    ASSERT_EQ(StoredTitles(0), (std::vector<std::u16string>{u"Notes"}));
  }

  void RestartVelloran() {
    PostClose(1);
    ASSERT_EQ(MainWindow(), nullptr);
    StartVelloran();
    BringForward();
  }
};

TEST_F(SoakTest, ADayOfProgramsEditsAndRestartsHoldsTheSameResourcesAtEveryHour) {
  StartWithPanes(SettingsRecord{}, {{{u"Notes", u"\\Windows\\notes.exe"}}});
  json first;
  int started = 0;
  for (int hour = 1; hour <= kHours; hour++) {
    for (int slot = 0; slot < 12; slot++, started++)
      RunProgramFor(kPrograms[started % std::size(kPrograms)], 5 * kMinute, started % 2 == 0);
    EditPane();
    RestartVelloran();
    json held = Held();
    if (hour == 1)
      first = held;
    else
      ASSERT_EQ(held, first) << "hour " << hour << "\nfirst: " << first.dump()
                             << "\nnow:   " << held.dump();
  }
}

}  // namespace
}  // namespace program_test
