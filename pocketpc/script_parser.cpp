/*
 * Reads script text into Commands. ParseScript walks the text line by line, skips blank and
 * comment lines, and splits the rest into arguments with SplitArguments. ReadCommand picks the
 * command by its first word from kCommands, ignoring ASCII case, and runs that command's reader on
 * the remaining words. Each reader checks the count and form of its words with ExpectCount,
 * Keyword and Number and fills only its kind's fields. Any problem is thrown as LineError and
 * caught in ParseScript, which keeps the commands read so far and stops at that line with its
 * number and reason.
 */
#include <cstdint>
#include <limits>

#include "kernel/text.h"
#include "pocketpc/ascii.h"
#include "pocketpc/message_names.h"
#include "pocketpc/script.h"

namespace pocketpc {

namespace {

// Why the line being read cannot be used; caught once per line.
struct LineError {
  std::string reason;
};

using Args = std::vector<std::string>;  // the arguments after the command's name

// A decimal number (with an optional minus sign) or 0x hex, within [min, max].
int64_t Number(const std::string& text, int64_t min, int64_t max, const char* what) {
  // Sign first, then an optional 0x prefix: "-0x10" is -16, while "0x" alone keeps base 10 and
  // fails on the x.
  std::string_view digits = text;
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  // An empty text or a lone "-" has no digits.
  if (digits.empty()) throw LineError{std::string("bad ") + what + " '" + text + "'"};
  uint64_t magnitude = 0;
  constexpr uint64_t kLimit = std::numeric_limits<uint64_t>::max();
  for (char c : digits) {
    int digit = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
    if (digit < 0) throw LineError{std::string("bad ") + what + " '" + text + "'"};
    // Refuses the digit when magnitude * base + digit would pass 2^64 - 1, so the multiplication
    // never wraps; "18446744073709551616" is too large.
    if (magnitude > (kLimit - digit) / base)
      throw LineError{std::string(what) + " " + text + " is too large"};
    magnitude = magnitude * base + digit;
  }
  constexpr uint64_t kMaxPositive = std::numeric_limits<int64_t>::max();
  // A negative number may reach 2^63, one further than a positive one.
  bool fits = magnitude <= kMaxPositive + (negative ? 1 : 0);
  // -(magnitude - 1) - 1 stays within int64 for a magnitude of 2^63.
  int64_t value = !fits      ? 0
                  : negative ? (magnitude ? -static_cast<int64_t>(magnitude - 1) - 1 : 0)
                             : static_cast<int64_t>(magnitude);
  // Range errors show the bounds: "wait 5000000000" says time 5000000000 is out of range (0 to
  // 4294967295).
  if (!fits || value < min || value > max)
    throw LineError{std::string(what) + " " + text + " is out of range (" + std::to_string(min) +
                    " to " + std::to_string(max) + ")"};
  return value;
}

// Both bounds are inclusive; SIZE_MAX as max leaves the count open.
void ExpectCount(const Args& args, size_t min, size_t max, const char* usage) {
  if (args.size() < min || args.size() > max) throw LineError{std::string("usage: ") + usage};
}

// Picks one of a few keywords; returns its index.
size_t Keyword(const std::string& word, std::initializer_list<std::string_view> choices,
               const char* usage) {
  // The index follows the order of choices, and callers use it to index their own arrays: "Retry"
  // in answer gives 5, IDRETRY.
  size_t index = 0;
  for (std::string_view choice : choices) {
    if (EqualsAsciiNoCase(word, choice)) return index;
    ++index;
  }
  throw LineError{"'" + word + "' is not understood; usage: " + usage};
}

std::u16string Text(const std::string& utf8) {
  return kernel::Utf16(utf8);
}

// A screen coordinate; whether it lies on the screen is checked when the line is applied.
int Coordinate(const std::string& text) {
  return static_cast<int>(Number(text, 0, 0xFFFF, "coordinate"));
}

void ReadPoint(const Args& args, Command& c, const char* usage) {
  ExpectCount(args, 2, 2, usage);
  c.x = Coordinate(args[0]);
  c.y = Coordinate(args[1]);
}

void ReadTap(const Args& a, Command& c) {
  ReadPoint(a, c, "tap X Y");
}
void ReadHold(const Args& a, Command& c) {
  ReadPoint(a, c, "hold X Y");
}

// A named key, or one character: pressed on the keyboard when a key types it, else typed.
void ReadKey(const Args& args, Command& c) {
  ExpectCount(args, 1, 1, "key NAME (up, down, left, right, enter, escape, or one character)");
  // Key names are tried first, ignoring case, so "Enter" is VK_RETURN.
  if (UINT vk = NamedKey(args[0])) {
    c.vk = vk;
    return;
  }
  std::u16string text = Text(args[0]);
  // One UTF-16 unit, or two when the first is a high surrogate, counts as one character.
  bool pair = text.size() == 2 && text[0] >= 0xD800 && text[0] < 0xDC00;
  if (text.size() != 1 && !pair)
    throw LineError{"unknown key '" + args[0] +
                    "' (up, down, left, right, enter, escape, backspace, tab, space, or one "
                    "character)"};
  // A character with no key, such as "A" or a surrogate pair, keeps vk 0 and is typed as text; "a"
  // presses the A key.
  c.vk = pair ? 0 : CharacterKey(text[0]);
  if (!c.vk) c.text = text;
}

void ReadType(const Args& args, Command& c) {
  ExpectCount(args, 1, 1, "type TEXT (in double quotes when it has blanks)");
  c.text = Text(args[0]);
}

void ReadWait(const Args& args, Command& c) {
  ExpectCount(args, 1, 1, "wait MS");
  // From 0 to 2^32 - 1 milliseconds.
  c.ms = static_cast<uint64_t>(Number(args[0], 0, std::numeric_limits<uint32_t>::max(), "time"));
}

void ReadChoose(const Args& args, Command& c) {
  ExpectCount(args, 1, 1, "choose TEXT");
  c.text = Text(args[0]);
}

void ReadStart(const Args& args, Command& c) {
  ExpectCount(args, 1, 1, "start TEXT");
  c.text = Text(args[0]);
}

void ReadDismiss(const Args& args, Command&) {
  ExpectCount(args, 0, 0, "dismiss");
}

void ReadAnswer(const Args& args, Command& c) {
  const char* usage = "answer yes|no|ok|cancel|abort|retry|ignore";
  ExpectCount(args, 1, 1, usage);
  constexpr int kIds[] = {IDYES, IDNO, IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE};
  c.answer =
      kIds[Keyword(args[0], {"yes", "no", "ok", "cancel", "abort", "retry", "ignore"}, usage)];
}

void ReadTray(const Args& args, Command& c) {
  const char* usage = "tray tap|hold TIP";
  ExpectCount(args, 2, 2, usage);
  c.hold = Keyword(args[0], {"tap", "hold"}, usage) == 1;
  c.text = Text(args[1]);
}

void ReadNotification(const Args& args, Command& c) {
  const char* usage = "notification tap|hold";
  ExpectCount(args, 1, 1, usage);
  c.hold = Keyword(args[0], {"tap", "hold"}, usage) == 1;
}

void ReadMenuBar(const Args& args, Command& c) {
  const char* usage = "menubar tap TEXT|#N";
  ExpectCount(args, 2, 2, usage);
  Keyword(args[0], {"tap"}, usage);
  const std::string& target = args[1];
  // "#3" is the third button; a lone "#" is taken as text, and "#x" fails as a bad button
  // position.
  if (target.size() > 1 && target[0] == '#')
    c.position = static_cast<int>(Number(target.substr(1), 1, 64, "button position"));
  else
    c.text = Text(target);
}

void ReadLaunch(const Args& args, Command& c) {
  ExpectCount(args, 1, SIZE_MAX, "launch PATH [ARGS]");
  c.text = Text(args[0]);
  std::string command_line;
  // The words after the path are joined with one blank each and the script's quotes are not kept,
  // so launch p a "b c" gives the command line a b c.
  for (size_t i = 1; i < args.size(); ++i) command_line += (i > 1 ? " " : "") + args[i];
  c.args = Text(command_line);
}

void ReadClose(const Args& args, Command& c) {
  ExpectCount(args, 1, 1, "close TITLE");
  c.text = Text(args[0]);
}

// WPARAM and LPARAM are the device's 32-bit words: 0xFFFFFFFF and -1 are the same LPARAM.
void ReadPost(const Args& args, Command& c) {
  ExpectCount(args, 4, 4, "post TARGET MSG WPARAM LPARAM");
  c.text = Text(args[0]);
  // A name is tried first; only a word beginning with a digit is read as a number, so "-1" or
  // "WM_BOGUS" is an unknown message.
  if (std::optional<UINT> named = MessageByName(args[1]))
    c.message = *named;
  else if (!args[1].empty() && (args[1][0] < '0' || args[1][0] > '9'))
    throw LineError{"unknown message '" + args[1] + "'"};
  else
    c.message = static_cast<UINT>(Number(args[1], 0, 0xFFFFFFFF, "message"));
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<uint32_t>::max();
  // Both parameters are taken from -2^31 to 2^32 - 1 and folded to 32 bits: -1 and 0xFFFFFFFF both
  // give 0xFFFFFFFF, and the LPARAM is then made signed again, so either one gives -1.
  auto word = [](int64_t v) { return static_cast<uint32_t>(v); };
  c.wparam = word(Number(args[2], kMin, kMax, "WPARAM"));
  c.lparam = static_cast<int32_t>(word(Number(args[3], kMin, kMax, "LPARAM")));
  // A pointer the script made up would have the receiver read or write anywhere.
  PointerParams pointers = PointerParamsOf(c.message);
  // Only a non-zero value in a pointer parameter is refused: "post T WM_SETTEXT 0 5" fails on its
  // LPARAM.
  const char* pointer = pointers.wparam && c.wparam   ? "WPARAM"
                        : pointers.lparam && c.lparam ? "LPARAM"
                                                      : nullptr;
  if (pointer)
    throw LineError{"message " + args[1] + " takes a pointer in its " + pointer +
                    ": only 0 can be posted there"};
}

void ReadBattery(const Args& args, Command& c) {
  const char* usage = "battery PERCENT|unknown [charging|ac] [flags N]";
  ExpectCount(args, 1, 4, usage);
  // 255 stands for an unknown level.
  c.percent = EqualsAsciiNoCase(args[0], "unknown")
                  ? 255
                  : static_cast<int>(Number(args[0], 0, 100, "percent"));
  size_t next = 1;
  // The power word is optional and is read only when the next word is not flags, so "battery 50
  // flags 8" skips it.
  if (next < args.size() && !EqualsAsciiNoCase(args[next], "flags")) {
    size_t power = Keyword(args[next++], {"charging", "ac"}, usage);
    c.charging = power == 0;
    c.on_ac = power == 1;
  }
  if (next < args.size()) {
    Keyword(args[next++], {"flags"}, usage);
    // "flags" needs a number after it, so "battery 50 ac flags" is refused.
    if (next == args.size()) throw LineError{std::string("usage: ") + usage};
    c.battery_flags = static_cast<BYTE>(Number(args[next++], 0, 0xFF, "flags"));
  }
  // Catches a word after flags N, as in "battery 50 flags 8 x".
  if (next != args.size()) throw LineError{std::string("usage: ") + usage};
}

void ReadButton(const Args& args, Command& c) {
  const char* usage = "button power|reset";
  ExpectCount(args, 1, 1, usage);
  c.button =
      Keyword(args[0], {"power", "reset"}, usage) == 0 ? DeviceButton::Power : DeviceButton::Reset;
}

void ReadTitleBar(const Args& args, Command&) {
  const char* usage = "titlebar ok";
  ExpectCount(args, 1, 1, usage);
  Keyword(args[0], {"ok"}, usage);
}

void ReadDisplay(const Args& args, Command& c) {
  const char* usage = "display escape yes|no";
  ExpectCount(args, 2, 2, usage);
  Keyword(args[0], {"escape"}, usage);
  c.offered = Keyword(args[1], {"yes", "no"}, usage) == 0;
}

void ReadFile(const Args& args, Command& c, const char* usage) {
  ExpectCount(args, 1, 1, usage);
  // The host path stays in the script's bytes, not converted to UTF-16.
  c.file = args[0];
}
void ReadScreenshot(const Args& a, Command& c) {
  ReadFile(a, c, "screenshot FILE");
}
void ReadState(const Args& a, Command& c) {
  ReadFile(a, c, "state FILE");
}

// Ties a command word to its kind and its reader; the reader gets the words after the command
// word.
struct CommandSyntax {
  std::string_view name;
  CommandKind kind;
  void (*read)(const Args&, Command&);
};

constexpr CommandSyntax kCommands[] = {
    {"tap", CommandKind::Tap, ReadTap},
    {"hold", CommandKind::Hold, ReadHold},
    {"key", CommandKind::Key, ReadKey},
    {"type", CommandKind::Type, ReadType},
    {"wait", CommandKind::Wait, ReadWait},
    {"choose", CommandKind::Choose, ReadChoose},
    {"dismiss", CommandKind::Dismiss, ReadDismiss},
    {"answer", CommandKind::Answer, ReadAnswer},
    {"tray", CommandKind::Tray, ReadTray},
    {"notification", CommandKind::Notification, ReadNotification},
    {"menubar", CommandKind::MenuBar, ReadMenuBar},
    {"launch", CommandKind::Launch, ReadLaunch},
    {"close", CommandKind::Close, ReadClose},
    {"post", CommandKind::Post, ReadPost},
    {"battery", CommandKind::Battery, ReadBattery},
    {"button", CommandKind::Button, ReadButton},
    {"titlebar", CommandKind::TitleBarOk, ReadTitleBar},
    {"display", CommandKind::DisplayEscape, ReadDisplay},
    {"start", CommandKind::Start, ReadStart},
    {"screenshot", CommandKind::Screenshot, ReadScreenshot},
    {"state", CommandKind::State, ReadState},
};

// words holds at least one entry, since ParseScript passes only lines with a non-blank character
// and SplitArguments makes an argument from each such character.
Command ReadCommand(const Args& words, int line) {
  for (const CommandSyntax& syntax : kCommands) {
    if (!EqualsAsciiNoCase(words[0], syntax.name)) continue;
    Command command;
    command.line = line;
    command.kind = syntax.kind;
    syntax.read(Args(words.begin() + 1, words.end()), command);
    return command;
  }
  throw LineError{"unknown command '" + words[0] + "'"};
}

// The carriage return counts as a blank, so lines ending in CRLF read the same as lines ending in
// LF.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<std::vector<std::string>> SplitArguments(std::string_view line, std::string* reason) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string arg;
    // An unquoted word runs to the next blank and keeps any quote inside it, so ab"c is one
    // argument.
    if (line[i] != '"') {
      while (i < line.size() && !IsBlank(line[i])) arg += line[i++];
      args.push_back(std::move(arg));
      continue;
    }
    ++i;  // the opening quote
    for (;;) {
      if (i >= line.size()) {
        if (reason) *reason = "unclosed double quote";
        return std::nullopt;
      }
      // Inside quotes, two quotes make one: "say ""hi""" gives say "hi".
      if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        arg += '"';
        i += 2;
      } else if (line[i] == '"') {
        // The closing quote ends the argument even without a blank after it, so "a"b gives a and
        // b.
        ++i;
        break;
      } else {
        arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript script;
  int line_number = 0;
  size_t start = 0;
  // The <= makes the last line count even without a final newline; a trailing newline adds an
  // empty line, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Every line counts from 1, comments and blank lines included, so an error names the line as
    // it stands in the file.
    ++line_number;
    size_t first = line.find_first_not_of(" \t\r");
    // A comment must start the line; a '#' after a command is an argument.
    if (first == std::string_view::npos || line[first] == '#') continue;
    try {
      std::string reason;
      std::optional<Args> words = SplitArguments(line, &reason);
      if (!words) throw LineError{reason};
      script.commands.push_back(ReadCommand(*words, line_number));
    } catch (const LineError& error) {
      // The first bad line ends the parse; the commands before it stay in script.commands.
      script.error = ScriptError{line_number, error.reason};
      return script;
    }
  }
  return script;
}

UINT NamedKey(std::string_view name) {
  struct NamedVk {
    std::string_view name;
    UINT vk;
  };
  static constexpr NamedVk kKeys[] = {
      {"up", VK_UP},          {"down", VK_DOWN},    {"left", VK_LEFT},
      {"right", VK_RIGHT},    {"enter", VK_RETURN}, {"escape", VK_ESCAPE},
      {"backspace", VK_BACK}, {"tab", VK_TAB},      {"space", VK_SPACE},
  };
  for (const NamedVk& key : kKeys)
    if (EqualsAsciiNoCase(name, key.name)) return key.vk;
  // 0 means none; each listed virtual key is non-zero.
  return 0;
}

UINT CharacterKey(char16_t c) {
  // Small letters map to the capital-letter virtual keys, which equal 'A' to 'Z', so 'q' gives
  // 0x51.
  if (c >= u'a' && c <= u'z') return c - u'a' + 'A';
  // Digits and space are their own virtual keys: '0' to '9', and VK_SPACE, which is 0x20.
  if ((c >= u'0' && c <= u'9') || c == u' ') return c;
  return 0;
}

}  // namespace pocketpc
