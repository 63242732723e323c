// Closing Velloran: requests from others (lParam 0) are refused; its own Exit (lParam 1) takes
// down everything it showed, writes its configuration and releases every icon.
#include "program/program_fixture.h"

namespace program_test {
namespace {

class CloseTest : public ProgramTest {
 protected:
  // Two programs that Velloran lists, each with its tray icon, once it runs.
  void LaunchTwoPrograms() {
    Launch(u"\\Windows\\calendar.exe");
    Launch(u"\\Windows\\notes.exe");
  }
  size_t IconsOwnedBy(HWND owner) {
    size_t count = 0;
    for (const shell::TrayIcon& icon : device().shell().tray().icons())
      if (icon.owner == owner) count++;
    return count;
  }
  void Unset(std::u16string_view name) {
    ASSERT_EQ(device().registry().DeleteValue(*AppKey(), name), ERROR_SUCCESS);
  }
};

TEST_F(CloseTest, RequestFromOthersChangesNothing) {
  LaunchTwoPrograms();
  DWORD pid = StartVelloran();
  HWND main = MainWindow();
  ASSERT_EQ(TaskTrayIcons().size(), 2u);
  size_t icons = IconsOwnedBy(main);
  std::map<std::u16string, Stored> stored = StoredValues();

  PostClose(0);

  EXPECT_TRUE(Running(pid));
  EXPECT_EQ(MainWindow(), main);
  EXPECT_EQ(IconsOwnedBy(main), icons);
  EXPECT_NE(TrayIcon(5000), nullptr);
  EXPECT_TRUE(HasNotification(13480));
  EXPECT_EQ(StoredValues(), stored);
}

TEST_F(CloseTest, OwnExitRemovesWhatItShowedAndWritesItsConfiguration) {
  LaunchTwoPrograms();
  size_t icons_before_start = device().gdi().LiveIcons();
  DWORD pid = StartVelloran();
  HWND main = MainWindow();
  ASSERT_EQ(TaskTrayIcons().size(), 2u);
  ASSERT_EQ(device().hardware().led(0), hw::LedState::On);  // the LED timer has not fired yet

  // Take away what the exit must write again, and plant items of panes that do not exist.
  std::optional<std::u16string> first_item = StoredText(u"LT001");
  std::optional<std::u16string> first_game = StoredText(u"LP101");
  ASSERT_TRUE(first_item && first_game);
  Unset(u"Settings");
  Unset(u"LT001");
  Unset(u"LP101");
  PlantText(u"LT201", u"Stale");
  PlantText(u"LP201", u"\\Windows\\notes.exe");
  PlantText(u"LT501", u"Stale too");

  PostClose(1);

  EXPECT_FALSE(Running(pid));
  EXPECT_EQ(ExitCode(pid), 0);
  EXPECT_EQ(IconsOwnedBy(main), 0u);
  EXPECT_FALSE(HasNotification(13480));
  EXPECT_EQ(device().hardware().led(0), hw::LedState::Off);

  std::optional<Stored> settings = StoredValue(u"Settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(settings->data, SettingsRecord().Bytes());
  EXPECT_EQ(StoredText(u"LT001"), first_item);
  EXPECT_EQ(StoredText(u"LP101"), first_game);
  for (const char16_t* gone : {u"LT201", u"LP201", u"LT501"}) {
    SCOPED_TRACE(kernel::Utf8(gone));
    EXPECT_FALSE(StoredValue(gone));
  }

  EXPECT_EQ(device().gdi().LiveIcons(), icons_before_start);
}

}  // namespace
}  // namespace program_test
