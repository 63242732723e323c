// \Windows\ctlpnl.exe: the page its command line names, in a window titled by the page's name,
// or the list of pages; and a second start while it runs.
#include <gtest/gtest.h>

#include "control_panel_fixture.h"
#include "programs/control_panel_window.h"

namespace {

using programs::ControlPanelView;

// The parser alone, with no device: each case pairs a command line with the view it must yield,
// and every line the parser refuses expects {-1, 0}.
TEST(ControlPanelCommand, NamesAPageAndTabOfCplmainOrElseTheList) {
  struct Case {
    const char16_t* line;
    ControlPanelView view;
  };
  // Spaces and letter case around the parts are accepted, and a missing tab reads as 0. 99 passes
  // because the parser checks only the form. 99999, a negative page, a part that is not a number
  // and any library but cplmain.cpl are refused.
  const Case cases[] = {
      {u"cplmain.cpl,6,0", {6, 0}},
      {u"cplmain.cpl,4,2", {4, 2}},
      {u" CPLMAIN.CPL , 3 , 1 ", {3, 1}},
      {u"cplmain.cpl,9", {9, 0}},
      {u"cplmain.cpl,99,0", {99, 0}},  // whether it exists is the program's question
      {u"", {-1, 0}},
      {u"cplmain.cpl", {-1, 0}},
      {u"cplmain.cpl,-1,0", {-1, 0}},
      {u"cplmain.cpl,x,0", {-1, 0}},
      {u"cplmain.cpl,6,x", {-1, 0}},
      {u"cplmain.cpl,99999,0", {-1, 0}},
      {u"other.cpl,6,0", {-1, 0}},
  };
  for (const Case& c : cases) {
    // The trace names the command line in UTF-8, so a failing case shows which line it was.
    SCOPED_TRACE(kernel::Utf8(c.line));
    EXPECT_EQ(programs::ParseControlPanelCommand(c.line), c.view);
  }
}

// No page list is set here, so page 6 is named "Backlight" by the list the booted device already
// has.
TEST_F(ControlPanelTest, OpensTheNamedPageInAWindowTitledByItsName) {
  StartControlPanel(u"cplmain.cpl,6,0");
  std::vector<nlohmann::json> windows = ControlPanelWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]["title"], "Backlight");
  EXPECT_EQ(windows[0]["foreground"], true);
  // Only the last paint counts: the page's name, then its tab.
  EXPECT_EQ(ControlPanelTexts(), (std::vector<std::u16string>{u"Backlight", u"Tab 0"}));
}

// Page 2 is not in this two-page list, so it falls back to the list just as an empty or unreadable
// line does.
TEST_F(ControlPanelTest, APageThatDoesNotExistOrNoCommandLineShowsTheList) {
  SetPages(std::vector<std::u16string>{u"Power", u"Memory"});
  for (const char16_t* line : {u"cplmain.cpl,2,0", u"", u"cplmain.cpl,x,0"}) {
    SCOPED_TRACE(kernel::Utf8(line));
    StartControlPanel(line);
    EXPECT_EQ(ControlPanelTitle(), "Settings");
    EXPECT_EQ(ControlPanelTexts(), (std::vector<std::u16string>{u"Settings", u"Power", u"Memory"}));
    // Each round closes the window and checks that none is left. The next start is then a first
    // start again, not a second start handed to a running one.
    SendMessageW(FindWindowW(u"CtlPnl", nullptr), WM_CLOSE, 0, 0);
    kernel().Settle();
    EXPECT_TRUE(ControlPanelWindows().empty());
  }
}

TEST_F(ControlPanelTest, SecondStartBringsTheRunningOneForwardOnTheNewPage) {
  StartControlPanel(u"cplmain.cpl,6,0");
  // The first instance's process id, compared after the second start to show that the same process
  // now shows the new page.
  DWORD first = ControlPanelWindows().at(0)["pid"];
  // notes.exe takes the foreground here, so "foreground" being true afterwards shows that the
  // second start brought the running window forward.
  ASSERT_TRUE(CreateProcessW(u"\\Windows\\notes.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, nullptr, nullptr));
  kernel().Settle();

  StartControlPanel(u"cplmain.cpl,4,2");
  std::vector<nlohmann::json> windows = ControlPanelWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]["pid"], first);
  EXPECT_EQ(windows[0]["title"], "Memory");
  EXPECT_EQ(windows[0]["foreground"], true);
  EXPECT_EQ(ControlPanelTexts(), (std::vector<std::u16string>{u"Memory", u"Tab 2"}));
  // Count by path: the second ctlpnl.exe must have ended after passing on its page, leaving one.
  int running = 0;
  for (const nlohmann::json& process : device::DumpProcesses(device()))
    if (process["path"] == "\\Windows\\ctlpnl.exe") ++running;
  EXPECT_EQ(running, 1) << "the second start ended";

  // A third start with a page the list lacks switches the running window to the list.
  StartControlPanel(u"cplmain.cpl,40,0");
  EXPECT_EQ(ControlPanelTitle(), "Settings") << "a page that does not exist shows the list";
}

}  // namespace
