// The runner installs the program it links in on the device it boots: the program file that
// names it, its folder and its Start-menu shortcut, none of which the built-in image holds.
#include <gtest/gtest.h>

#include "kernel/kernel.h"
#include "kernel/program.h"
#include "pocketpc/programs.h"
#include "storage/filesystem.h"
#include "storage/shortcut.h"
#include "support/device_fixture.h"

namespace {

class InstalledPrograms : public DeviceTest {};

TEST_F(InstalledPrograms, VelloranIsOnTheBootedDeviceAndStarts) {
  pocketpc::InstallPrograms(device());
  Boot();
  storage::FileSystem& files = device().files();
  std::optional<std::string> program = files.ReadFile(pocketpc::kVelloranPath);
  ASSERT_TRUE(program);
  std::optional<kernel::ProgramDescription> description = kernel::ParseProgramDescription(*program);
  ASSERT_TRUE(description);
  EXPECT_EQ(kernel::ProgramDescription::Kind::Native, description->kind);
  EXPECT_EQ("velloran", description->native);

  std::optional<std::string> shortcut =
      files.ReadFile(u"\\Windows\\Start Menu\\Programs\\Velloran.lnk");
  ASSERT_TRUE(shortcut);
  EXPECT_EQ(std::optional<std::u16string>(u"\"\\Program Files\\Velloran\\Velloran.exe\""),
            storage::ParseShortcut(*shortcut));

  EXPECT_NE(0u, kernel().StartProcess(pocketpc::kVelloranPath, u""));
}

}  // namespace
