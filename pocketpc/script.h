// The runner's script language: one command a line, read into commands that the script runner
// applies to the device. Reading is pure, so a script with a bad line fails before the device
// boots.
//
//   tap X Y            hold X Y             key NAME           type TEXT        wait MS
//   choose TEXT        dismiss              answer yes|no|ok|cancel|abort|retry|ignore
//   tray tap|hold TIP  notification tap|hold                   menubar tap TEXT|#N
//   launch PATH [ARGS] close TITLE          post TARGET MSG WPARAM LPARAM
//   battery PERCENT|unknown [charging|ac] [flags N]
//   button power|reset screenshot FILE      state FILE       titlebar ok
//   display escape yes|no   start TEXT
//
// A line whose first non-blank character is '#' is a comment. Arguments are separated by
// blanks; an argument with blanks goes in double quotes, and "" inside quotes is one quote.
// Numbers are decimal or 0x hex.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace pocketpc {

enum class CommandKind {
  Tap,
  Hold,
  Key,
  Type,
  Wait,
  Choose,
  Dismiss,
  Answer,
  Tray,
  Notification,
  MenuBar,
  Launch,
  Close,
  Post,
  Battery,
  Button,
  TitleBarOk,
  DisplayEscape,
  Start,
  Screenshot,
  State,
};

enum class DeviceButton { Power, Reset };

// One line of a script. Only the fields of its kind are set.
struct Command {
  int line = 0;
  CommandKind kind = CommandKind::Wait;
  int x = 0, y = 0;       // tap, hold
  UINT vk = 0;            // key: the virtual key, or 0 for a character typed as text
  std::u16string text;    // key: that character; type, choose, start, tray tip, menubar text,
                          // launch path, close title, post target (title or class:NAME)
  std::u16string args;    // launch: the command line
  bool hold = false;      // tray, notification
  int position = 0;       // menubar: 1-based button position, 0 when named by text
  uint64_t ms = 0;        // wait
  int answer = 0;         // answer: IDOK, IDYES ...
  UINT message = 0;       // post
  WPARAM wparam = 0;      // post
  LPARAM lparam = 0;      // post
  int percent = 0;        // battery: 0..100, 255 for unknown
  bool charging = false;  // battery: on AC and charging
  bool on_ac = false;     // battery: on AC, not charging
  DeviceButton button = DeviceButton::Power;
  bool offered = true;  // display escape: the driver knows the power escape
  std::string file;     // screenshot, state: a host path
  // battery: the flags exactly as given, when they are not to follow from the level
  std::optional<BYTE> battery_flags;
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

struct ParsedScript {
  std::vector<Command> commands;
  std::optional<ScriptError> error;  // the first line that cannot be read
};

ParsedScript ParseScript(std::string_view text);

// Splits one line into arguments (quotes removed). nullopt with *reason on an unclosed quote.
std::optional<std::vector<std::string>> SplitArguments(std::string_view line, std::string* reason);

// The virtual key of a key name (up, down, left, right, enter, escape, backspace, tab, space),
// case-insensitive; 0 when the name is none of them.
UINT NamedKey(std::string_view name);
// The key of the device's keyboard that types a character: small letters, digits and space
// have one (the keyboard has no shift key); any other character has none (0) and is typed as
// text, as the input panel does.
UINT CharacterKey(char16_t c);

}  // namespace pocketpc
