// The image's help viewer and browser: peghelp.exe shows one topic of a help page from
// \Windows, Internet Explorer the address it was started with; the state dump reads both.
#include "device/state_dump.h"
#include "gdi/gdi.h"
#include "kernel/text.h"
#include "programs/html_text.h"
#include "programs/program_window.h"
#include "shell_fixture.h"
#include "storage/filesystem.h"

namespace {

using shelltest::ShellTest;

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
    ASSERT_TRUE(device().files().WriteFile(u"\\Windows\\Guide.htm", kGuide));
  }
  // Starts a program with a command line and returns what its window shows below its title.
  std::u16string Shows(const char16_t* program, const std::u16string& command_line,
                       const char16_t* title) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.address));
    EXPECT_EQ(Shows(u"\\Windows\\peghelp.exe", c.address, u"Help"), c.text);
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

TEST(HtmlText, BlocksBreakLinesAndBlanksCollapse) {
  EXPECT_EQ(programs::TextOfHtml("  a <b>bold</b>\n word<li>item</li><li> two &#65; </li>"),
            u"a bold word\nitem\ntwo A");
  EXPECT_EQ(programs::TextOfHtml("x &unknown; &amp"), u"x &unknown; &amp");
}

}  // namespace
