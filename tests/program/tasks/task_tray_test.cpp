// Every running program's visible, titled window gets a tray icon of its own, kept in step with
// the windows by the refresh timer.
#include <algorithm>
#include <set>

#include "program/program_fixture.h"

namespace program_test {
namespace {

constexpr uint64_t kRefreshMs = 3000;  // the default record's period

class TaskTrayTest : public ProgramTest {
 protected:
  std::multiset<std::u16string> Tips() {
    std::vector<std::u16string> tips = TaskTrayTips();
    return {tips.begin(), tips.end()};
  }
  UINT IdOf(std::u16string_view tip) {
    for (const shell::TrayIcon& icon : TaskTrayIcons())
      if (icon.tip == tip) return icon.id;
    return 0;
  }
};

TEST_F(TaskTrayTest, LaunchedProgramsGetDistinctIconsAtNextRefreshAndLoseThemWhenClosed) {
  StartVelloran();
  HWND main = MainWindow();
  Launch(u"\\Windows\\calendar.exe");
  Launch(u"\\Windows\\notes.exe");
  Launch(u"\\Windows\\calc.exe");
  Wait(kRefreshMs);

  // The calculator's window has no title of its own; it is listed as "Calculator".
  EXPECT_EQ(Tips(), (std::multiset<std::u16string>{u"Calendar", u"Notes", u"Calculator"}));
  std::set<UINT> ids;
  for (const shell::TrayIcon& icon : TaskTrayIcons()) {
    SCOPED_TRACE(kernel::Utf8(icon.tip));
    EXPECT_GE(icon.id, 5001u);
    EXPECT_LE(icon.id, 5200u);
    EXPECT_EQ(icon.owner, main);
    EXPECT_EQ(icon.callback, 3029u);
    EXPECT_NE(icon.icon, nullptr);
    ids.insert(icon.id);
  }
  EXPECT_EQ(ids.size(), 3u);
  UINT calendar = IdOf(u"Calendar");
  UINT calculator = IdOf(u"Calculator");

  device().wm().Post(WindowWith(u"Notes"), WM_CLOSE, 0, 0);
  kernel().Settle();
  ASSERT_EQ(WindowWith(u"Notes"), nullptr);
  Wait(kRefreshMs);
  EXPECT_EQ(Tips(), (std::multiset<std::u16string>{u"Calendar", u"Calculator"}));
  // The tasks that stay keep the ids they were given.
  EXPECT_EQ(IdOf(u"Calendar"), calendar);
  EXPECT_EQ(IdOf(u"Calculator"), calculator);
}

TEST_F(TaskTrayTest, OnlyVisibleTitledWindowsOfOtherProgramsGetIcons) {
  // A program with two visible titled windows and a hidden one; one window whose title holds
  // the product name; one without a title. The shell's Today window is there from the boot.
  WriteProgram(u"\\Windows\\twin.exe", {{u"Twin A", u"TwinClass", true},
                                        {u"Twin B", u"TwinClass", true},
                                        {u"Twin Hidden", u"TwinClass", false}});
  WriteProgram(u"\\Windows\\helper.exe", {{u"About Velloran", u"Helper", true}});
  WriteProgram(u"\\Windows\\blank.exe", {{u"", u"Blank", true}});
  for (const char16_t* program : {u"\\Windows\\twin.exe", u"\\Windows\\helper.exe",
                                  u"\\Windows\\blank.exe", u"\\Windows\\calendar.exe"})
    Launch(program);
  ASSERT_NE(WindowWith(u"Desktop"), nullptr);

  StartVelloran();
  EXPECT_EQ(Tips(), (std::multiset<std::u16string>{u"Twin A", u"Twin B", u"Calendar"}));
  Wait(kRefreshMs);
  EXPECT_EQ(Tips(), (std::multiset<std::u16string>{u"Twin A", u"Twin B", u"Calendar"}));
}

TEST_F(TaskTrayTest, ProgramLaunchedInAnotherCaseIsTreatedAsItself) {
  // The calculator is listed by its own name, and the shell's window never.
  struct Case {
    const char16_t* launched;
    std::multiset<std::u16string> tips;
  };
  const Case cases[] = {
      {u"\\WINDOWS\\CALC.EXE", {u"Calculator"}},
      {u"\\windows\\Calc.exe", {u"Calculator"}},
      {u"\\windows\\SHELL32.EXE", {}},
      {u"\\WINDOWS\\shell32.exe", {}},
  };
  StartVelloran();
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.launched));
    DWORD pid = Launch(c.launched);
    ASSERT_NE(pid, 0u);
    Wait(kRefreshMs);
    EXPECT_EQ(Tips(), c.tips);
    kernel().TerminateProcess(pid, 0);
    Wait(kRefreshMs);
  }
}

TEST_F(TaskTrayTest, TipHoldsTheFirst63UnitsOfALongTitle) {
  struct Case {
    size_t length;
    size_t tip_length;
  };
  for (const Case& c : {Case{62, 62}, Case{63, 63}, Case{64, 63}, Case{90, 63}}) {
    SCOPED_TRACE(c.length);
    std::u16string title;
    for (size_t i = 0; i < c.length; i++) title += static_cast<char16_t>(u'a' + i % 26);
    std::u16string path = u"\\Windows\\long" + kernel::Utf16(std::to_string(c.length)) + u".exe";
    WriteProgram(path, {{title, u"Long", true}});
    Launch(path);
  }
  StartVelloran();
  std::vector<std::u16string> tips = TaskTrayTips();
  std::vector<size_t> lengths;
  for (const std::u16string& tip : tips) {
    lengths.push_back(tip.size());
    EXPECT_EQ(tip.substr(0, 26), u"abcdefghijklmnopqrstuvwxyz");
  }
  std::sort(lengths.begin(), lengths.end());
  EXPECT_EQ(lengths, (std::vector<size_t>{62, 63, 63, 63}));
}

TEST_F(TaskTrayTest, TitleStoredAsHiddenGetsNoIconFromTheFirstRefresh) {
  PlantText(u"HT001", u"Notes");
  Launch(u"\\Windows\\notes.exe");
  Launch(u"\\Windows\\calendar.exe");
  StartVelloran();
  EXPECT_EQ(Tips(), (std::multiset<std::u16string>{u"Calendar"}));
  Wait(kRefreshMs);
  EXPECT_EQ(Tips(), (std::multiset<std::u16string>{u"Calendar"}));
}

}  // namespace
}  // namespace program_test
