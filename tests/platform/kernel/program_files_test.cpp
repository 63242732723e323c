// A program file is known by the name it is stored under, whatever the case it is launched in,
// and its description is read once for the device until the file changes.
#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

#include "device/device.h"
#include "kernel/kernel.h"
#include "kernel/program.h"
#include "kernel/text.h"
#include "storage/filesystem.h"
#include "support/device_fixture.h"
#include "wm/wm.h"

namespace {

class ProgramFilesTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Boot();
  }
  // A simulated program of one visible window with that title, and an icon.
  void WriteProgram(const std::u16string& path, const std::u16string& title) {
    kernel::ProgramDescription description;
    description.windows = {{title, u"Own", true}};
    description.icon = kernel::IconSpec{0x3080C0, u"O"};
    ASSERT_TRUE(device().files().WriteFile(path, kernel::FormatProgramDescription(description)));
  }
  DWORD Start(const std::u16string& path) {
    DWORD pid = kernel().StartProcess(path, u"");
    kernel().Settle();
    return pid;
  }
  // The path GetModuleFileNameW gives for a pid, or for a module handle.
  static std::u16string ModuleFileName(HMODULE module) {
    WCHAR path[MAX_PATH] = {0};
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return std::u16string(path, length);
  }
  static HMODULE AsModule(DWORD pid) {
    return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(pid));
  }
};

TEST_F(ProgramFilesTest, ModuleFileNameIsTheStoredNameWhateverTheSpellingLaunched) {
  ASSERT_TRUE(CreateDirectoryW(u"\\Program Files\\MixedCase", nullptr));
  WriteProgram(u"\\Program Files\\MixedCase\\Tool.exe", u"Tool");
  struct Case {
    const char16_t* launched;
    const char16_t* stored;
  };
  const Case cases[] = {
      {u"\\WINDOWS\\CALC.EXE", u"\\Windows\\calc.exe"},
      {u"\\windows\\calc.exe", u"\\Windows\\calc.exe"},
      {u"\\Windows\\Calc.Exe", u"\\Windows\\calc.exe"},
      {u"\\program files\\MIXEDCASE\\tool.EXE", u"\\Program Files\\MixedCase\\Tool.exe"},
      {u"\\Program Files\\MixedCase\\Tool.exe", u"\\Program Files\\MixedCase\\Tool.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.launched));
    DWORD pid = Start(c.launched);
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(ModuleFileName(AsModule(pid)), c.stored);
    EXPECT_EQ(ModuleFileName(kernel().ModuleOf(pid)), c.stored);
    EXPECT_EQ(kernel().FindProcess(pid)->path, c.stored);
    kernel().TerminateProcess(pid, 0);
  }
}

TEST_F(ProgramFilesTest, UnchangedFileIsParsedOnceForStartsAndIcons) {
  WriteProgram(u"\\Windows\\own.exe", u"Own");
  const uint64_t before = kernel().program_descriptions().parses();
  ASSERT_NE(Start(u"\\Windows\\own.exe"), 0u);
  ASSERT_NE(Start(u"\\WINDOWS\\OWN.EXE"), 0u);
  HICON large = nullptr, small = nullptr;
  EXPECT_EQ(ExtractIconExW(u"\\windows\\own.exe", 0, &large, &small, 1), 1u);
  EXPECT_NE(large, nullptr);
  EXPECT_NE(small, nullptr);
  DestroyIcon(large);
  DestroyIcon(small);
  EXPECT_EQ(kernel().program_descriptions().parses(), before + 1);
}

TEST_F(ProgramFilesTest, ChangedFileIsReadAgain) {
  WriteProgram(u"\\Windows\\own.exe", u"First");
  DWORD first = Start(u"\\Windows\\own.exe");
  const uint64_t parsed = kernel().program_descriptions().parses();
  WriteProgram(u"\\Windows\\own.exe", u"Second");
  DWORD second = Start(u"\\Windows\\own.exe");
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(kernel().program_descriptions().parses(), parsed + 1);
  ASSERT_EQ(device().wm().WindowsOf(second).size(), 1u);
  WCHAR title[16] = {0};
  GetWindowTextW(device().wm().WindowsOf(second).front(), title, 16);
  EXPECT_EQ(std::u16string(title), u"Second");
}

TEST_F(ProgramFilesTest, FileThatIsNoProgramIsRefusedEachTimeUntilItBecomesOne) {
  ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\odd.exe", "not a program"));
  DWORD error = 0;
  EXPECT_EQ(kernel().StartProcess(u"\\Windows\\odd.exe", u"", &error), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_BAD_FORMAT));
  EXPECT_EQ(kernel().StartProcess(u"\\Windows\\odd.exe", u"", &error), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_BAD_FORMAT));
  EXPECT_EQ(kernel().StartProcess(u"\\Windows\\none.exe", u"", &error), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  WriteProgram(u"\\Windows\\odd.exe", u"Odd");
  EXPECT_NE(Start(u"\\Windows\\odd.exe"), 0u);
}

}  // namespace
