/*
 * Checks the script parser by itself, with no device behind it. Each line's first word picks a
 * CommandKind, and the remaining words fill that kind's fields of a Command. Comments and blank
 * lines are skipped, but every command keeps the number of its source line. Arguments split on
 * blanks, and double quotes group words. The first line that cannot be read becomes the script's
 * error, with its number and a reason. ParseOne wraps ParseScript for the one-line cases, and
 * every case table runs under SCOPED_TRACE so that a failure names its line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "pocketpc/script.h"

namespace pocketpc {
namespace {

// Also fails the test on a parse error or on any count other than one command. When nothing was
// parsed it returns a default Command, so the case's own checks fail on the fields instead of
// indexing an empty vector.
Command ParseOne(const std::string& line) {
  ParsedScript script = ParseScript(line);
  // The reason after << is only evaluated when the expectation fails, that is, when error holds a
  // value.
  EXPECT_FALSE(script.error) << script.error->reason;
  EXPECT_EQ(script.commands.size(), 1u);
  return script.commands.empty() ? Command{} : script.commands[0];
}

// Each case pairs one line with the kind it must parse to and a check on the fields that kind
// fills.
TEST(ScriptParser, ReadsEveryCommand) {
  struct Case {
    std::string line;
    CommandKind kind;
    std::function<void(const Command&)> check;
  };
  const Case cases[] = {
      {"tap 10 20", CommandKind::Tap,
       [](const Command& c) {
         EXPECT_EQ(c.x, 10);
         EXPECT_EQ(c.y, 20);
       }},
      {"hold 0x10 0", CommandKind::Hold,
       [](const Command& c) {
         // Coordinates accept hex: 0x10 gives 16.
         EXPECT_EQ(c.x, 16);
         EXPECT_EQ(c.y, 0);
       }},
      {"key up", CommandKind::Key, [](const Command& c) { EXPECT_EQ(c.vk, UINT{VK_UP}); }},
      {"key Escape", CommandKind::Key, [](const Command& c) { EXPECT_EQ(c.vk, UINT{VK_ESCAPE}); }},
      {"key enter", CommandKind::Key, [](const Command& c) { EXPECT_EQ(c.vk, UINT{VK_RETURN}); }},
      {"key q", CommandKind::Key,
       [](const Command& c) {
         // A lower-case letter maps to the virtual key of its capital and leaves text empty.
         EXPECT_EQ(c.vk, UINT{'Q'});
         EXPECT_EQ(c.text, u"");
       }},
      {"key 7", CommandKind::Key, [](const Command& c) { EXPECT_EQ(c.vk, UINT{'7'}); }},
      // A capital or a sign has no key of its own: it is typed as text.
      {"key Q", CommandKind::Key,
       [](const Command& c) {
         // vk 0 means there is no virtual key; the character goes into text instead, as UTF-16.
         EXPECT_EQ(c.vk, 0u);
         EXPECT_EQ(c.text, u"Q");
       }},
      {"key \xC3\xA9", CommandKind::Key,
       [](const Command& c) {
         EXPECT_EQ(c.vk, 0u);
         // The line's UTF-8 bytes are decoded, so a two-byte character becomes one UTF-16 unit.
         EXPECT_EQ(c.text, u"\u00e9");
       }},
      {"key \xF0\x9F\x99\x82", CommandKind::Key,
       [](const Command& c) {
         EXPECT_EQ(c.vk, 0u);
         // A four-byte UTF-8 character lies beyond 16 bits, so it becomes two UTF-16 units in
         // text.
         EXPECT_EQ(c.text, u"\U0001F642");
       }},
      {"type \"hello world\"", CommandKind::Type,
       [](const Command& c) { EXPECT_EQ(c.text, u"hello world"); }},
      {"wait 2000", CommandKind::Wait, [](const Command& c) { EXPECT_EQ(c.ms, 2000u); }},
      {"choose \"Soft Reset\"", CommandKind::Choose,
       [](const Command& c) { EXPECT_EQ(c.text, u"Soft Reset"); }},
      {"dismiss", CommandKind::Dismiss, [](const Command&) {}},
      {"answer yes", CommandKind::Answer, [](const Command& c) { EXPECT_EQ(c.answer, IDYES); }},
      {"answer NO", CommandKind::Answer, [](const Command& c) { EXPECT_EQ(c.answer, IDNO); }},
      {"answer ok", CommandKind::Answer, [](const Command& c) { EXPECT_EQ(c.answer, IDOK); }},
      {"answer cancel", CommandKind::Answer,
       [](const Command& c) { EXPECT_EQ(c.answer, IDCANCEL); }},
      {"tray hold Calendar", CommandKind::Tray,
       [](const Command& c) {
         // tray takes tap or hold, then the icon's tip text, which may be quoted.
         EXPECT_TRUE(c.hold);
         EXPECT_EQ(c.text, u"Calendar");
       }},
      {"tray tap \"Internet Explorer\"", CommandKind::Tray,
       [](const Command& c) {
         EXPECT_FALSE(c.hold);
         EXPECT_EQ(c.text, u"Internet Explorer");
       }},
      {"notification tap", CommandKind::Notification,
       [](const Command& c) { EXPECT_FALSE(c.hold); }},
      {"menubar tap Tools", CommandKind::MenuBar,
       [](const Command& c) {
         // A button given by name leaves position at 0. The #N form below sets position instead.
         EXPECT_EQ(c.position, 0);
         EXPECT_EQ(c.text, u"Tools");
       }},
      {"menubar tap #3", CommandKind::MenuBar, [](const Command& c) { EXPECT_EQ(c.position, 3); }},
      {"launch \\Windows\\calc.exe", CommandKind::Launch,
       [](const Command& c) {
         // An unquoted path keeps its backslashes. With no further words, args is empty.
         EXPECT_EQ(c.text, u"\\Windows\\calc.exe");
         EXPECT_EQ(c.args, u"");
       }},
      {"launch \"\\Program Files\\Velloran\\Velloran.exe\" S \"two words\"", CommandKind::Launch,
       [](const Command& c) {
         EXPECT_EQ(c.text, u"\\Program Files\\Velloran\\Velloran.exe");
         // The words after the program are joined by single spaces with their quotes removed: S
         // and "two words" give "S two words".
         EXPECT_EQ(c.args, u"S two words");
       }},
      {"close \"Calendar\"", CommandKind::Close,
       [](const Command& c) { EXPECT_EQ(c.text, u"Calendar"); }},
      {"post Velloran 3029 5000 513", CommandKind::Post,
       [](const Command& c) {
         // The target is a window title, or a window class when it has the class: prefix. The
         // message and the parameters are numbers here.
         EXPECT_EQ(c.text, u"Velloran");
         EXPECT_EQ(c.message, 3029u);
         EXPECT_EQ(c.wparam, WPARAM{5000});
         EXPECT_EQ(c.lparam, LPARAM{513});
       }},
      {"post \"class:Brimwell Velloran\" WM_COMMAND 0x9C57 0", CommandKind::Post,
       [](const Command& c) {
         EXPECT_EQ(c.text, u"class:Brimwell Velloran");
         // The message may also be a name, and a hex parameter is converted: 0x9C57 is 40023.
         EXPECT_EQ(c.message, UINT{WM_COMMAND});
         EXPECT_EQ(c.wparam, WPARAM{40023});
       }},
      // The parameters are the device's 32-bit words.
      {"post x wm_close 0xFFFFFFFF -1", CommandKind::Post,
       [](const Command& c) {
         // Message names are matched regardless of case.
         EXPECT_EQ(c.message, UINT{WM_CLOSE});
         // Both parameters are 32-bit words, so 0xFFFFFFFF and -1 stand for the same bits. wparam
         // keeps them unsigned and lparam signed, whichever way the script wrote them.
         EXPECT_EQ(c.wparam, WPARAM{0xFFFFFFFFu});
         EXPECT_EQ(c.lparam, LPARAM{-1});
       }},
      {"post x 0x10 -1 0xFFFFFFFF", CommandKind::Post,
       [](const Command& c) {
         EXPECT_EQ(c.wparam, WPARAM{0xFFFFFFFFu});
         EXPECT_EQ(c.lparam, LPARAM{-1});
       }},
      {"battery 15", CommandKind::Battery,
       [](const Command& c) {
         // A percent on its own leaves charging, AC and the flag byte off.
         EXPECT_EQ(c.percent, 15);
         EXPECT_FALSE(c.charging);
       }},
      {"battery 100 charging", CommandKind::Battery,
       [](const Command& c) {
         EXPECT_EQ(c.percent, 100);
         EXPECT_TRUE(c.charging);
         EXPECT_FALSE(c.on_ac);
         EXPECT_FALSE(c.battery_flags);
       }},
      {"battery unknown charging flags 8", CommandKind::Battery,
       [](const Command& c) {
         // The word unknown is stored as percent 255.
         EXPECT_EQ(c.percent, 255);
         EXPECT_TRUE(c.charging);
         // The word flags sets the raw flag byte directly.
         EXPECT_EQ(c.battery_flags, BYTE{8});
       }},
      {"battery 100 AC", CommandKind::Battery,
       [](const Command& c) {
         // AC sets on_ac and not charging.
         EXPECT_TRUE(c.on_ac);
         EXPECT_FALSE(c.charging);
       }},
      {"battery unknown flags 0x80", CommandKind::Battery,
       [](const Command& c) {
         EXPECT_EQ(c.percent, 255);
         // flags may stand alone, with neither AC nor charging.
         EXPECT_FALSE(c.on_ac || c.charging);
         EXPECT_EQ(c.battery_flags, BYTE{0x80});
       }},
      {"button power", CommandKind::Button,
       [](const Command& c) { EXPECT_EQ(c.button, DeviceButton::Power); }},
      {"button reset", CommandKind::Button,
       [](const Command& c) { EXPECT_EQ(c.button, DeviceButton::Reset); }},
      {"titlebar OK", CommandKind::TitleBarOk, [](const Command&) {}},
      {"start \"Internet Explorer\"", CommandKind::Start,
       [](const Command& c) { EXPECT_EQ(c.text, u"Internet Explorer"); }},
      {"display escape no", CommandKind::DisplayEscape,
       [](const Command& c) { EXPECT_FALSE(c.offered); }},
      {"display escape yes", CommandKind::DisplayEscape,
       [](const Command& c) { EXPECT_TRUE(c.offered); }},
      {"screenshot \"out dir/a.png\"", CommandKind::Screenshot,
       [](const Command& c) { EXPECT_EQ(c.file, "out dir/a.png"); }},
      {"state s.json", CommandKind::State, [](const Command& c) { EXPECT_EQ(c.file, "s.json"); }},
  };
  // Every case must parse to exactly one command of the expected kind before its field check runs.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    Command command = ParseOne(test.line);
    EXPECT_EQ(command.kind, test.kind);
    test.check(command);
  }
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  ParsedScript script = ParseScript(
      "# a comment\n"
      "\n"
      "tap 1 2\r\n"
      "   # an indented comment\n"
      "\t\n"
      "  menubar tap #2  \n"
      "wait 5");
  ASSERT_FALSE(script.error);
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].line, 3);
  EXPECT_EQ(script.commands[1].line, 6);
  // #2 still parses even with trailing blanks after it.
  EXPECT_EQ(script.commands[1].position, 2);
  EXPECT_EQ(script.commands[2].line, 7);
}

// Spaces and tabs separate arguments. A quoted run is one argument, a doubled quote inside quotes
// stands for one quote, an empty pair gives one empty argument, and an empty line gives none.
TEST(ScriptParser, SplitsQuotedArguments) {
  struct Case {
    std::string line;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"a b  c", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"\"", {""}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\t x\t", {"x"}},
      {"", {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    // nullptr is passed where no failure is expected; only the failing call below asks for a
    // reason.
    std::optional<std::vector<std::string>> args = SplitArguments(test.line, nullptr);
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, test.args);
  }
  std::string reason;
  // An unmatched quote yields no value, and the reason is written through the pointer.
  EXPECT_FALSE(SplitArguments("type \"open", &reason));
  EXPECT_EQ(reason, "unclosed double quote");
}

// Each case is a whole script, the line number the first error must carry and a piece of its
// reason. Matching only a piece lets the reason also carry text such as the usage.
TEST(ScriptParser, ReportsTheFirstBadLineWithItsNumber) {
  struct Case {
    std::string script;
    int line;
    std::string reason_has;
  };
  // Among the ranges: a coordinate must fit 0 to 65535, a wait must fit an unsigned 32-bit value,
  // a fraction is a bad time, #0 is not a button position, 0x100000000 is one past a 32-bit word,
  // and percent 101 or flag byte 256 is out of range. A later word that does not fit the command's
  // form, such as charging after ac, is named as not understood.
  const Case cases[] = {
      {"tap 1 2\nfly away", 2, "unknown command 'fly'"},
      {"tap 1", 1, "usage: tap X Y"},
      {"tap 1 2 3", 1, "usage: tap X Y"},
      {"tap x 2", 1, "bad coordinate 'x'"},
      {"tap -1 2", 1, "out of range"},
      {"tap 0x 2", 1, "bad coordinate"},
      {"tap 0xG 2", 1, "bad coordinate"},
      {"tap 70000 2", 1, "out of range"},
      {"wait 99999999999999999999999", 1, "too large"},
      {"wait -5", 1, "out of range"},
      {"wait 1.5", 1, "bad time"},
      {"# c\n\nkey pageup", 3, "unknown key 'pageup'"},
      {"key", 1, "usage: key"},
      {"type hello world", 1, "usage: type"},
      {"type \"unclosed", 1, "unclosed double quote"},
      {"answer maybe", 1, "'maybe' is not understood"},
      {"tray poke Calendar", 1, "'poke' is not understood"},
      {"tray tap", 1, "usage: tray"},
      {"notification", 1, "usage: notification"},
      {"menubar press Tools", 1, "'press' is not understood"},
      {"menubar tap #0", 1, "out of range"},
      {"menubar tap #x", 1, "bad button position"},
      {"launch", 1, "usage: launch"},
      {"post Velloran WM_FROBNICATE 0 0", 1, "unknown message 'WM_FROBNICATE'"},
      {"post Velloran 3029 0x100000000 0", 1, "out of range"},
      {"post Velloran 3029 0", 1, "usage: post"},
      {"battery 101", 1, "out of range"},
      {"battery 50 discharging", 1, "'discharging' is not understood"},
      {"battery 50 charging flags", 1, "usage: battery"},
      {"battery 50 flags 256", 1, "out of range"},
      {"battery 50 ac charging", 1, "'charging' is not understood"},
      {"button home", 1, "'home' is not understood"},
      {"dismiss now", 1, "usage: dismiss"},
      {"titlebar cancel", 1, "'cancel' is not understood"},
      {"titlebar", 1, "usage: titlebar ok"},
      {"start Internet Explorer", 1, "usage: start TEXT"},
      {"display escape", 1, "usage: display escape"},
      {"display power off", 1, "'power' is not understood"},
      {"display escape maybe", 1, "'maybe' is not understood"},
      {"screenshot", 1, "usage: screenshot"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.script);
    ParsedScript script = ParseScript(test.script);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, test.line);
    // find, not equality, because the reason may say more than the piece.
    EXPECT_NE(script.error->reason.find(test.reason_has), std::string::npos)
        << script.error->reason;
  }
}

// The receiver of these messages reads a parameter as a string, a structure or a timer
// procedure; a number the script made up there would have it read or call anywhere.
TEST(ScriptParser, PostRefusesAPointerParameterOtherThanZero) {
  // The refusal holds whether the message is named or given as a hex or decimal number. The bad
  // line is 2, behind one good line.
  for (const char* message :
       {"WM_SETTEXT", "WM_GETTEXT", "WM_TIMER", "WM_NOTIFY", "WM_CREATE", "0x000C", "275"}) {
    SCOPED_TRACE(message);
    ParsedScript script =
        ParseScript(std::string("wait 1\npost Velloran ") + message + " 0x1234 0x1234");
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 2);
    // The whole reason is compared here, and it repeats the message exactly as the script wrote
    // it.
    EXPECT_EQ(script.error->reason, std::string("message ") + message +
                                        " takes a pointer in its LPARAM: only 0 can be posted "
                                        "there");
  }
  // The same messages with 0 there, and numbers in the parameters that are no pointers.
  for (const char* line : {"post t WM_SETTEXT 0 0", "post t WM_GETTEXT 0x1234 0",
                           "post t WM_TIMER 7 0", "post t WM_COMMAND 0x1234 0x1234"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(ParseScript(line).error);
  }
}

// Boundary values: wait covers the whole unsigned 32-bit range including 0, and coordinates go up
// to 0xffff in hex or decimal.
TEST(ScriptParser, NumbersAcceptTheirFullRange) {
  EXPECT_EQ(ParseOne("wait 0xFFFFFFFF").ms, 0xFFFFFFFFu);
  EXPECT_EQ(ParseOne("wait 0").ms, 0u);
  EXPECT_EQ(ParseOne("tap 0xffff 65535").x, 0xFFFF);
  // A negative parameter down to -2147483648 is stored as its 32-bit pattern 0x80000000, and -0 is
  // 0. One below that minimum makes the script's error.
  EXPECT_EQ(ParseOne("post t 0 -2147483648 0").wparam, WPARAM{0x80000000u});
  EXPECT_EQ(ParseOne("post t 0 0 -0").lparam, 0);
  EXPECT_TRUE(ParseScript("post t 0 -2147483649 0").error);
}

}  // namespace
}  // namespace pocketpc
