// cplmain.cpl as a program drives it: found by name, started, counted, asked for each page's
// name and told to open a page, with the page list of the image or one a test gives it.
#include <gtest/gtest.h>

#include "control_panel_fixture.h"

namespace {

const std::vector<std::u16string> kDefaultPages = {
    u"Owner Information", u"Password",  u"Input",   u"Power", u"Memory",
    u"Clock & Alarms",    u"Backlight", u"Screen",  u"About", u"Sounds & Notifications",
    u"Regional Settings", u"Menus",     u"Buttons", u"Today", u"Remove Programs",
    u"Certificates"};

TEST_F(ControlPanelTest, LibraryIsFoundByItsFileNameOnly) {
  struct Case {
    const char16_t* name;
    bool found;
  };
  const Case cases[] = {
      {u"cplmain.cpl", true}, {u"\\Windows\\CPLMAIN.CPL", true},
      {u"cplmain", false},    {u"cplmain.dll", false},
      {u"coredll", true},  // a ".dll" may still be left off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.name));
    EXPECT_EQ(LoadLibraryW(c.name) != nullptr, c.found);
  }
  HMODULE library = LoadLibraryW(u"cplmain.cpl");
  EXPECT_EQ(GetModuleHandleW(u"cplmain.cpl"), library);
  EXPECT_NE(GetProcAddressW(library, u"CPlApplet"), nullptr);
  EXPECT_EQ(GetProcAddressW(library, u"cplapplet"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

TEST_F(ControlPanelTest, DefaultImageListsItsPagesInOrder) {
  EXPECT_NE(Applet(CPL_INIT), 0);
  ASSERT_EQ(Applet(CPL_GETCOUNT), static_cast<LONG>(kDefaultPages.size()));
  for (size_t i = 0; i < kDefaultPages.size(); ++i)
    EXPECT_EQ(PageName(static_cast<LPARAM>(i)), kDefaultPages[i]) << "page " << i;
}

TEST_F(ControlPanelTest, NewInquireRefusesABadPageOrRecordAndLeavesTheRecordAlone) {
  struct Case {
    const char* what;
    LPARAM page;
    DWORD size;
  };
  const Case cases[] = {
      {"page past the end", 16, sizeof(NEWCPLINFO)},
      {"negative page", -1, sizeof(NEWCPLINFO)},
      {"size left at 0", 0, 0},
      {"size one short", 0, sizeof(NEWCPLINFO) - 1},
      {"size one over", 0, sizeof(NEWCPLINFO) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NEWCPLINFO info{};
    info.dwSize = c.size;
    info.szName[0] = u'x';
    EXPECT_NE(Applet(CPL_NEWINQUIRE, c.page, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.szName[0], u'x');
  }
  EXPECT_NE(Applet(CPL_NEWINQUIRE, 0, 0), 0) << "no record";
}

TEST_F(ControlPanelTest, NewInquireFillsTheWholeRecord) {
  NEWCPLINFO info;
  std::fill_n(reinterpret_cast<unsigned char*>(&info), sizeof info, 0xAB);
  info.dwSize = sizeof info;
  ASSERT_EQ(Applet(CPL_NEWINQUIRE, 9, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(info.dwSize, sizeof info);
  EXPECT_EQ(std::u16string(info.szName), u"Sounds & Notifications");
  EXPECT_EQ(info.lData, 9);
  EXPECT_EQ(info.hIcon, nullptr);
  EXPECT_EQ(info.szHelpFile[0], 0) << "no stale bytes left in the record";
}

TEST_F(ControlPanelTest, DoubleClickStartsTheControlPanelOnThatPage) {
  size_t started = kernel().start_history().size();
  EXPECT_EQ(Applet(CPL_DBLCLK, 6), 0);
  ASSERT_EQ(kernel().start_history().size(), started + 1);
  EXPECT_EQ(kernel().start_history().back().path, u"\\Windows\\ctlpnl.exe");
  EXPECT_EQ(kernel().start_history().back().command_line, u"cplmain.cpl,6,0");
  EXPECT_EQ(ControlPanelTitle(), "Backlight");

  EXPECT_NE(Applet(CPL_DBLCLK, 16), 0) << "no such page";
  EXPECT_NE(Applet(CPL_DBLCLK, -1), 0) << "no such page";
  EXPECT_EQ(kernel().start_history().size(), started + 1);
}

TEST_F(ControlPanelTest, PagesAreReadFromTheImageAtEachCall) {
  SetPages(std::vector<std::u16string>{u"Power", u"Memory"});
  EXPECT_NE(Applet(CPL_INIT), 0);
  EXPECT_EQ(Applet(CPL_GETCOUNT), 2);
  EXPECT_EQ(PageName(1), u"Memory");
  EXPECT_EQ(PageName(2), std::nullopt);
  EXPECT_EQ(Applet(CPL_DBLCLK, 1), 0);
  EXPECT_EQ(ControlPanelTitle(), "Memory");

  SetPages(std::vector<std::u16string>{});
  EXPECT_NE(Applet(CPL_INIT), 0) << "an empty list still starts";
  EXPECT_EQ(Applet(CPL_GETCOUNT), 0);
  EXPECT_EQ(PageName(0), std::nullopt);
}

TEST_F(ControlPanelTest, WithoutAPageListInitAnswersZeroAndNothingOpens) {
  SetPages(std::nullopt);
  EXPECT_EQ(Applet(CPL_INIT), 0);
  EXPECT_EQ(Applet(CPL_GETCOUNT), 0);
  EXPECT_EQ(PageName(0), std::nullopt);
  EXPECT_NE(Applet(CPL_DBLCLK, 0), 0);
  EXPECT_TRUE(ControlPanelWindows().empty());
}

}  // namespace
