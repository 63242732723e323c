/*
 * Turns the command line into Options. An argument starting with "--" is split at its first '='.
 * An option that takes a value gets it inline or from the next argument, flags are set, and
 * anything else is refused with OptionsError. Values are checked as they are applied, and only
 * after every argument has been read does CheckCombination refuse headless-only options without
 * --headless, so their order on the line does not matter. A repeated option overwrites the earlier
 * value, except --state-registry, which adds a key each time.
 */
#include "pocketpc/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace pocketpc {

namespace {

// Bounds of each --screen side in device pixels, both inclusive.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 4096;
constexpr int kMaxScale = 8;

// The whole text must be the number: "2x" leaves characters after it and from_chars refuses "+2",
// so both throw, as does a number outside [min, max].
int ParseInt(std::string_view text, std::string_view option, int min, int max) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw OptionsError(std::string(option) + " wants a whole number from " + std::to_string(min) +
                       " to " + std::to_string(max) + ", not '" + std::string(text) + "'");
  return value;
}

void ParseScreen(std::string_view text, Options& options) {
  // Either case of x divides the sides: "240X320" gives 240 and 320, while "240x" fails in
  // ParseInt on an empty height.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos)
    throw OptionsError("--screen wants WIDTHxHEIGHT (e.g. 240x320), not '" + std::string(text) +
                       "'");
  options.screen_width =
      ParseInt(text.substr(0, x), "--screen width", kMinScreenSide, kMaxScreenSide);
  options.screen_height =
      ParseInt(text.substr(x + 1), "--screen height", kMinScreenSide, kMaxScreenSide);
}

// A full key path: a root's name (or its short form), then the sub-keys after backslashes.
std::string CheckedKeyPath(std::string_view path) {
  static constexpr std::string_view kRoots[] = {"HKEY_CLASSES_ROOT",
                                                "HKEY_CURRENT_USER",
                                                "HKEY_LOCAL_MACHINE",
                                                "HKEY_USERS",
                                                "HKCR",
                                                "HKCU",
                                                "HKLM",
                                                "HKU"};
  // The root is everything before the first backslash, or the whole path when there is none, so a
  // bare "hkcu" passes; the path is returned as written, not with the long root name.
  std::string_view root = path.substr(0, path.find('\\'));
  for (std::string_view known : kRoots)
    if (root.size() == known.size() &&
        std::equal(root.begin(), root.end(), known.begin(), [](unsigned char a, unsigned char b) {
          return std::toupper(a) == std::toupper(b);
        }))
      return std::string(path);
  throw OptionsError(
      "--state-registry wants a full key path such as "
      "HKEY_CURRENT_USER\\Software\\Example, not '" +
      std::string(path) + "'");
}

// Splits "--name=value" into its two parts; a plain "--name" has no value.
std::pair<std::string_view, std::optional<std::string_view>> SplitOption(std::string_view arg) {
  size_t eq = arg.find('=');
  // Only a "--" argument is split: "-h=1" or "a=b" stays one word and is then refused as an
  // unknown option or an unexpected argument.
  if (eq == std::string_view::npos || arg.substr(0, 2) != "--") return {arg, std::nullopt};
  // Split at the first '=', so "--image=a=b" gives the value "a=b".
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

bool TakesValue(std::string_view name) {
  return name == "--image" || name == "--screen" || name == "--scale" || name == "--script" ||
         name == "--screenshot" || name == "--state" || name == "--state-registry";
}

void Apply(std::string_view name, std::string_view value, Options& options) {
  // An empty value is refused whether it is given inline ("--image=") or as the next argument.
  if (value.empty()) throw OptionsError(std::string(name) + " wants a value");
  if (name == "--image")
    options.image = std::string(value);
  else if (name == "--screen")
    ParseScreen(value, options);
  else if (name == "--scale")
    options.scale = ParseInt(value, name, 1, kMaxScale);
  else if (name == "--script")
    options.script = std::string(value);
  else if (name == "--screenshot")
    options.screenshot = std::string(value);
  else if (name == "--state")
    options.state = std::string(value);
  else if (name == "--state-registry")
    options.state_registry.push_back(CheckedKeyPath(value));
}

void CheckCombination(const Options& options) {
  if (options.headless) return;
  // Names the first headless-only option that is set, checking script, screenshot and state, then
  // any --state-registry key beyond the default Velloran key.
  const char* needs_headless = !options.script.empty()       ? "--script"
                               : !options.screenshot.empty() ? "--screenshot"
                               : !options.state.empty()      ? "--state"
                               : options.state_registry != Options().state_registry
                                   ? "--state-registry"
                                   : nullptr;
  if (needs_headless) throw OptionsError(std::string(needs_headless) + " needs --headless");
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    auto [name, inline_value] = SplitOption(argv[i]);
    if (TakesValue(name)) {
      if (inline_value) {
        Apply(name, *inline_value, options);
      } else {
        // A value option at the end of the line, as in "pocketpc --image", has nothing to take.
        if (i + 1 >= argc) throw OptionsError(std::string(name) + " wants a value");
        // The next argument is taken as the value even when it starts with "-", and the loop then
        // skips it.
        Apply(name, argv[++i], options);
      }
      continue;
    }
    // A flag written with '=', such as "--fresh=yes", is refused.
    if (inline_value) throw OptionsError(std::string(name) + " takes no value");
    if (name == "--fresh")
      options.fresh = true;
    else if (name == "--headless")
      options.headless = true;
    else if (name == "--help" || name == "-h")
      options.help = true;
    else if (name.substr(0, 1) == "-")
      throw OptionsError("unknown option " + std::string(name));
    else
      throw OptionsError("unexpected argument '" + std::string(name) + "'");
  }
  CheckCombination(options);
  return options;
}

// Its defaults and limits (240x320, scale 1 to 8, default 2) agree with Options and the constants
// above.
std::string UsageText() {
  return "usage: pocketpc [options]\n"
         "  --image DIR        device image folder (default: $XDG_DATA_HOME/velloran/image\n"
         "                     or ~/.local/share/velloran/image); one runner at a time\n"
         "  --fresh            write the built-in image over the image folder first\n"
         "  --screen WxH       screen size in pixels (default 240x320)\n"
         "  --scale N          window pixels per screen pixel, 1 to 8 (default 2; lowered\n"
         "                     when the window would not fit the desktop)\n"
         "  --headless         no window; the device clock moves only by script waits\n"
         "  --script FILE      headless: run the script\n"
         "  --screenshot FILE  headless: write the screen as PNG at the end\n"
         "  --state FILE       headless: write the state dump (JSON) at the end\n"
         "  --state-registry KEY\n"
         "                     headless: a state dump of a registry over 1 MB holds this key\n"
         "                     and its sub-keys too (repeatable; a full path such as\n"
         "                     HKEY_CURRENT_USER\\Software\\Example), besides Velloran's key\n"
         "                     and the device's own keys; a smaller registry is dumped whole\n"
         "  --help             show this text\n"
         "in the window:\n"
         "  left mouse button  a tap; held 0.5 s, a tap-and-hold\n"
         "  right mouse button a tap-and-hold at once\n"
         "  mouse wheel        scrolls the window under the pointer\n"
         "  arrows, Enter, Escape, Backspace, Tab, typed text\n"
         "                     the device's keys\n"
         "  F12                the power button (off, and on again)\n"
         "  close the window (or Ctrl+C where it was started) to quit: the device ends as if\n"
         "  its battery were pulled\n";
}

}  // namespace pocketpc
