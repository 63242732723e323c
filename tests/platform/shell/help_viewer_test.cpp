// The image's help viewer and browser: peghelp.exe shows one topic of a help page from
// \Windows, scrolled by its bar and the keys, or the list of help pages when started with
// nothing; Internet Explorer the address it was started with; the state dump reads both.
#include "device/state_dump.h"
#include "gdi/gdi.h"
#include "kernel/text.h"
#include "programs/help_viewer.h"
#include "programs/html_text.h"
#include "programs/program_window.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"
#include "wm/scroll_bar.h"

namespace {

using shelltest::ShellTest;

// Topics are marked by a quoted name anchor, an id on a heading, and an unquoted name anchor. The
// page also holds a run of spaces, a <br> and several entities. Each topic the viewer shows runs
// from its mark to the next mark, or to the end of the page.
constexpr char kGuide[] =
    "<html><head><title>Guide</title></head><body>\n"
    "<a name=\"Main_Contents\"></a><h2>Contents</h2>\n"
    "<p>Tap a   topic.</p>\n"
    "<h3 id='tasks'>Tasks &amp; programs</h3>\n"
    "<p>Hold a task for its menu.<br>Use &lt;Stop&gt;&nbsp;to end it; the &quot;x&quot; "
    "closes.</p>\n"
    "<a name=last>Last</a> words\n"
    "</body></html>\n";

class HelpViewerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Every HelpViewerTest starts with this page at \Windows\Guide.htm.
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\Guide.htm", kGuide));
  }
  // Starts a program with a command line and returns what its window shows below its title.
  std::u16string Shows(const char16_t* program, const std::u16string& command_line,
                       const char16_t* title) {
    // Settle lets the program create and paint its window before it is looked up by title. If no
    // program window is found, a placeholder string is returned, so the comparison fails with
    // readable text.
    DWORD pid = kernel().StartProcess(program, command_line);
    kernel().Settle();
    EXPECT_NE(pid, 0u);
    HWND window = FindWindowW(nullptr, title);
    EXPECT_NE(window, nullptr);
    return programs::ShownBody(window).value_or(u"(no program window)");
  }
};

TEST_F(HelpViewerTest, ShowsTheTopicItWasAskedFor) {
  const struct {
    const char16_t* address;
    const char16_t* text;
  } cases[] = {
      {u"file:Guide.htm#Main_Contents", u"Contents\nTap a topic."},
      {u"file:Guide.htm#tasks",
       u"Tasks & programs\nHold a task for its menu.\nUse <Stop>\u00A0to end it; the \"x\" "
       u"closes."},
      {u"file:guide.htm#last", u"Last words"},
      {u"file:Guide.htm#nowhere", u"The topic nowhere was not found in Guide.htm."},
      {u"file:Missing.htm#Main_Contents", u"The help file \\Windows\\Missing.htm was not found."},
      {u"file:", u"The help file \\Windows\\ was not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.address));
    EXPECT_EQ(Shows(u"\\Windows\\peghelp.exe", c.address, u"Help"), c.text);
    // The Help window is closed and the close settled before the next case, so FindWindowW finds
    // only the next case's window.
    PostMessageW(FindWindowW(nullptr, u"Help"), WM_CLOSE, 0, 0);
    kernel().Settle();
  }
}

TEST_F(HelpViewerTest, TheStateDumpAndTheScreenShowTheTopic) {
  kernel().StartProcess(u"\\Windows\\peghelp.exe", u"file:Guide.htm#last");
  kernel().StartProcess(u"\\Windows\\iexplore.exe", u"\\My Documents\\page.htm");
  kernel().Settle();
  nlohmann::json state = device::StateDump(device());
  std::map<std::string, std::string> shows;
  // Only windows whose entry has a shows field are kept, keyed by title. Internet Explorer shows
  // the address it was started with.
  for (const auto& window : state["windows"])
    if (window.contains("shows")) shows[window["title"]] = window["shows"];
  EXPECT_EQ(shows, (std::map<std::string, std::string>{
                       {"Help", "Last words"}, {"Internet Explorer", "\\My Documents\\page.htm"}}));
  // The topic is drawn on the screen, not only kept as text.
  kernel().StartProcess(u"\\Windows\\peghelp.exe", u"file:Guide.htm#tasks");
  kernel().Settle();
  bool drawn = false;
  for (const auto& op : device().gdi().draw_ops())
    drawn |= op.text.find(u"Tasks & programs") != std::u16string::npos;
  EXPECT_TRUE(drawn);
  // Another program of the image (Notes) shows only its title, whatever its command line.
  EXPECT_EQ(Shows(u"\\Windows\\notes.exe", u"file:Guide.htm#last", u"Notes"), u"");
}

// A page longer than the screen: numbered paragraphs of one line each, and a last topic.
std::string LongPage() {
  std::string html = "<html><body>\n";
  for (int i = 0; i < 40; ++i) html += "<p>Paragraph " + std::to_string(i) + " of the page.</p>\n";
  return html + "<a name=\"end\"></a><h2>Last topic</h2><p>The very end.</p></body></html>\n";
}

std::u16string Paragraph(int i) {
  // The exact text drawn for paragraph i, for example Paragraph 7 of the page.
  return u"Paragraph " + kernel::Utf16(std::to_string(i)) + u" of the page.";
}

class HelpScrollTest : public HelpViewerTest {
 protected:
  void SetUp() override {
    HelpViewerTest::SetUp();
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\Long.htm", LongPage()));
    // The draw log is cleared before the viewer starts, so the first test's Drawn() sees only the
    // opening paint.
    device().gdi().ClearDrawOps();
    ASSERT_NE(kernel().StartProcess(u"\\Windows\\peghelp.exe", u"file:Long.htm"), 0u);
    kernel().Settle();
    // The scrolled text lives in the body child, not the top-level Help window, so the bar and
    // draw checks use that child.
    page_ = GetDlgItem(FindWindowW(nullptr, u"Help"), programs::kProgramBodyId);
    ASSERT_NE(page_, nullptr);
  }
  SCROLLINFO Bar() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(page_, SB_VERT, &info);
    return info;
  }
  int LastPosition() { return Bar().nMax - static_cast<int>(Bar().nPage) + 1; }
  // The texts drawn on the page since the last act, top first.
  std::vector<std::u16string> Drawn() {
    std::vector<std::u16string> texts;
    for (const auto& op : device().gdi().draw_ops())
      if (op.window == page_ && op.op == "DrawText" && !(op.flags & DT_CALCRECT))
        texts.push_back(op.text);
    return texts;
  }
  // The log is cleared before the act and settled after it, so Drawn() reports only what the act
  // painted.
  void Act(const std::function<void()>& act) {
    device().gdi().ClearDrawOps();
    act();
    kernel().Settle();
  }
  HWND page_ = nullptr;
};

TEST_F(HelpScrollTest, KeysScrollTheTextAndTheEndShowsTheLastTopic) {
  std::vector<std::u16string> first = Drawn();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), Paragraph(0));
  EXPECT_EQ(std::count(first.begin(), first.end(), u"The very end."), 0);
  EXPECT_EQ(Bar().nPos, 0);
  // Moving by a page moves one line less than the page holds.
  int page_step = static_cast<int>(Bar().nPage) - 1;
  ASSERT_GT(page_step, 1);
  const struct {
    const char* key;
    UINT vk;
    int position;
  } steps[] = {
      {"down", VK_DOWN, 1},
      {"up", VK_UP, 0},
      {"up at the top", VK_UP, 0},
      {"right", VK_RIGHT, page_step},
      {"left", VK_LEFT, 0},
      {"page down", 0x22, page_step},
      {"page up", 0x21, 0},
      {"end", 0x23, -1},
      {"down at the end", VK_DOWN, -1},
      {"home", 0x24, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    Act([&] { input().Key(step.vk); });
    // A position of -1 stands for the last position, worked out from the bar at the time of the
    // check.
    int position = step.position < 0 ? LastPosition() : step.position;
    EXPECT_EQ(Bar().nPos, position);
    // Painted again at once, from the line the bar says.
    std::vector<std::u16string> drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    if (position < 40) {
      EXPECT_EQ(drawn.front(), Paragraph(position));
    }
  }
  Act([&] { input().Key(0x23); });
  std::vector<std::u16string> end = Drawn();
  ASSERT_GE(end.size(), 2u);
  EXPECT_EQ(end[end.size() - 2], u"Last topic");
  EXPECT_EQ(end.back(), u"The very end.");
  EXPECT_EQ(std::count(end.begin(), end.end(), Paragraph(0)), 0);
  // Lines are counted from zero, so 42 lines give an nMax of 41.
  EXPECT_EQ(Bar().nMax, 41);  // 40 paragraphs and the last topic's two lines, from 0
}

TEST_F(HelpScrollTest, TheScrollBarScrollsThePage) {
  wm::ScrollBarParts bar = wm().VerticalBarParts(*wm().Get(page_));
  auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  Act([&] { input().Tap(centre(bar.down)); });
  EXPECT_EQ(Bar().nPos, 1);
  EXPECT_EQ(Drawn().front(), Paragraph(1));
  Act([&] { input().Tap(POINT{centre(bar.track).x, bar.track.bottom - 1}); });
  // A tap on the track below the thumb moves on by nPage - 1 lines: from 1 to 1 + nPage - 1 =
  // nPage.
  EXPECT_EQ(Bar().nPos, static_cast<int>(Bar().nPage));                  // a page on from line 1
  Act([&] { input().Tap(POINT{centre(bar.track).x, bar.track.top}); });  // above the thumb
  EXPECT_EQ(Bar().nPos, 1);
  Act([&] { input().Tap(centre(bar.up)); });
  EXPECT_EQ(Bar().nPos, 0);
  // What the thumb sends while it is dragged, and where it is let go.
  for (WORD code : {SB_THUMBTRACK, SB_THUMBPOSITION}) {
    SCOPED_TRACE(code);
    WORD position = code == SB_THUMBTRACK ? 10 : 500;  // past the end: the last position
    // The scroll code goes in the low word of wParam and the thumb position in the high word, as
    // the bar sends them.
    Act([&] { PostMessageW(page_, WM_VSCROLL, MAKEWPARAM(code, position), 0); });
    EXPECT_EQ(Bar().nPos, code == SB_THUMBTRACK ? 10 : LastPosition());
    EXPECT_FALSE(Drawn().empty());
  }
}

TEST_F(HelpViewerTest, WithNothingToShowItListsTheHelpPagesAndATapOpensOne) {
  ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\plain.htm", "<p>Plain words.</p>"));
  ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\notes.txt", "<title>Not help</title>"));
  ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\page.html", "<title>Not listed</title>"));
  for (const char16_t* command_line : {u"", u"  "}) {
    SCOPED_TRACE(kernel::Utf8(command_line));
    // Only .htm files in \Windows are listed, each under its title, or under its file name when it
    // has none. A command line of only spaces counts as empty.
    EXPECT_EQ(Shows(u"\\Windows\\peghelp.exe", command_line, u"Help"), u"Guide\nplain.htm");
    PostMessageW(FindWindowW(nullptr, u"Help"), WM_CLOSE, 0, 0);
    kernel().Settle();
  }
  device().gdi().ClearDrawOps();
  Shows(u"\\Windows\\peghelp.exe", u"", u"Help");
  HWND viewer = FindWindowW(nullptr, u"Help");
  HWND page = GetDlgItem(viewer, programs::kProgramBodyId);
  RECT entry{};
  for (const auto& op : device().gdi().draw_ops())
    if (op.window == page && op.op == "DrawText" && op.text == u"plain.htm") entry = op.rect;
  ASSERT_GT(entry.bottom, entry.top);
  POINT origin = wm().ClientOrigin(page);
  input().Tap(POINT{origin.x + entry.left + 10, origin.y + (entry.top + entry.bottom) / 2});
  kernel().Settle();
  EXPECT_EQ(programs::ShownBody(viewer), u"Plain words.");
}

TEST(HelpPageTitle, TheTitleTagElseTheFileName) {
  const struct {
    const char* html;
    const char16_t* title;
  } cases[] = {
      {"<html><TITLE> Guide &amp; more </TITLE>", u"Guide & more"},
      {"<title lang=en>Tagged</title>", u"Tagged"},
      {"<title></title><p>Empty title", u"x.htm"},
      {"<titles>Not a title</titles>", u"x.htm"},
      {"<title>Never closed", u"x.htm"},
      {"no tags at all", u"x.htm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    // The title is trimmed and its entities decoded, and the tag is matched regardless of case and
    // attributes. An empty, unclosed or misnamed title falls back to the file name.
    EXPECT_EQ(programs::HelpPageTitle(c.html, u"x.htm"), c.title);
  }
}

TEST(HtmlText, BlocksBreakLinesAndBlanksCollapse) {
  // Inline tags vanish, runs of blanks become one space and are trimmed at the ends, each list
  // item starts a new line, and &#65; becomes A.
  EXPECT_EQ(programs::TextOfHtml("  a <b>bold</b>\n word<li>item</li><li> two &#65; </li>"),
            u"a bold word\nitem\ntwo A");
  // An unknown entity or an & without its semicolon is kept as written.
  EXPECT_EQ(programs::TextOfHtml("x &unknown; &amp"), u"x &unknown; &amp");
}

}  // namespace
