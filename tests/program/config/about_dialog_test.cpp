// The About dialog: what it shows and in which colours, the maker's line that opens the web
// page, and the ways it closes (Done, another window becoming active, any command).
#include "program/app/command_fixture.h"
#include "resources/resource.h"

namespace program_test {
namespace {

constexpr int kVersion = 1015;
constexpr int kMakerLine = 1143;

class AboutDialogTest : public CommandTest {
 protected:
  void OpenAbout() {
    OpenViewMenu();
    ASSERT_TRUE(Choose(u"About"));
  }
  // The open About dialog: Velloran's dialog that holds the version control; null when none.
  HWND About() {
    const wm::Window* main = device().wm().Get(MainWindow());
    if (!main) return nullptr;
    for (HWND window : device().wm().WindowsOf(main->pid))
      if (Control(window, kVersion)) return window;
    return nullptr;
  }
  const wm::Window& ControlOf(int id) { return *device().wm().Get(Control(About(), id)); }
  // The colour a control's text was last drawn in.
  COLORREF TextColour(int id) {
    COLORREF colour = CLR_INVALID;
    for (const gdi::DrawOp& op : DrawOpsOf(Control(About(), id)))
      if (op.op == "DrawText" && !(op.flags & DT_CALCRECT)) colour = op.colour;
    return colour;
  }
  POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(AboutDialogTest, ShowsNameIconVersionAndMakerLineInTheirColours) {
  StartWith(0x7C);
  // Clearing first means the icon check below sees only drawing done for this dialog.
  device().gdi().ClearDrawOps();
  OpenAbout();
  ASSERT_NE(About(), nullptr);
  // Settling lets the dialog paint before its controls and drawing are read.
  kernel().Settle();
  EXPECT_EQ(ControlOf(IDC_HEADING).title, u"Velloran");
  EXPECT_NE(ControlOf(IDC_HEADING).font, ControlOf(kVersion).font) << "the heading's own font";
  EXPECT_EQ(ControlOf(kVersion).title, u"v2.5");
  EXPECT_FALSE(ControlOf(kMakerLine).title.empty());
  struct Case {
    int id;
    COLORREF colour;
  };
  // COLORREF is 0x00BBGGRR, so the heading and version share one blue and the maker line uses a
  // brighter blue.
  for (const Case& c :
       {Case{IDC_HEADING, 0x7F0000}, Case{kVersion, 0x7F0000}, Case{kMakerLine, 0xFF0000}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(TextColour(c.id), c.colour);
  }
  bool icon_drawn = false;
  for (const gdi::DrawOp& op : device().gdi().draw_ops())
    if (op.op == "DrawIcon" && device().wm().Get(op.window) &&
        device().wm().Get(op.window)->parent == About())
      icon_drawn = true;
  EXPECT_TRUE(icon_drawn);
}

TEST_F(AboutDialogTest, MakerLineStartsTheBrowserWhoseWindowClosesTheDialog) {
  StartWith(0x7C);
  OpenAbout();
  ASSERT_NE(About(), nullptr);
  // A tap on the line starts the browser with the page address as its command line.
  Press(Centre(ControlOf(kMakerLine).rect), false);
  const kernel::StartRecord& last = kernel().start_history().back();
  EXPECT_NE(last.path.find(u"iexplore.exe"), std::u16string::npos);
  EXPECT_EQ(last.command_line, u"http://www.brimwell.example/");
  EXPECT_EQ(About(), nullptr) << "the browser's window became active";
}

TEST_F(AboutDialogTest, ClosesThroughDoneAndBeforeAnyCommand) {
  StartWith(0x7C);
  using Close = std::function<void(HWND about)>;
  // Done is posted to the dialog itself as IDOK, as its button would send it.
  Close done = [this](HWND about) {
    device().wm().Post(about, WM_COMMAND, IDOK, 0);
    kernel().Settle();
  };
  auto command = [this](WORD id) { return [this, id](HWND) { Command(id); }; };
  struct Case {
    const char* how;
    Close close;
    bool opens_another;
  };
  // Each case opens a fresh About. Only 40004 replaces the closed dialog with a new one, which
  // Command(40073) then closes, so the next case starts with none.
  for (const Case& c : {Case{"Done", done, false}, Case{"unknown command", command(40073), false},
                        Case{"tap-mode command", command(40058), false},
                        Case{"About again", command(40004), true}}) {
    SCOPED_TRACE(c.how);
    OpenAbout();
    HWND first = About();
    ASSERT_NE(first, nullptr);
    c.close(first);
    // The first dialog's window must be gone in every case, not just hidden.
    EXPECT_EQ(device().wm().Get(first), nullptr);
    EXPECT_EQ(About() != nullptr, c.opens_another) << "only About opens a new one";
    if (About()) Command(40073);
  }
}

}  // namespace
}  // namespace program_test
