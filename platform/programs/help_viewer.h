// The help viewer (peghelp.exe): started with "file:NAME.htm#TOPIC", it shows the text of that
// topic of \Windows\NAME.htm; started with nothing, it lists the help pages of \Windows. A
// topic starts at the tag that names it (<a name="TOPIC"> or id="TOPIC") and runs to the next
// tag that names another, or the end of the page.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace programs {

// The bytes of a device file; nullopt when there is none.
using DocumentReader = std::function<std::optional<std::string>(const std::u16string& path)>;

// The topic's text, or nullopt when the page names no such topic.
std::optional<std::u16string> HelpTopicText(std::string_view html, std::string_view topic);

// What the viewer shows for its command line: the topic's text, or one line saying what
// could not be found.
std::u16string HelpViewerText(const std::u16string& command_line, const DocumentReader& read);

// True for a command line that names nothing (empty or blanks only): the viewer then shows the
// device's help contents.
bool AsksForContents(const std::u16string& command_line);

// The title a help page goes by in the contents: the text of its <title>, else its file name.
std::u16string HelpPageTitle(std::string_view html, const std::u16string& file_name);

// A page of the device's help contents, which the viewer lists when it is started with
// nothing: every .htm page in \Windows, by its title, in the order of the file names.
struct HelpPage {
  std::u16string title;      // from the page's <title>, else its file name
  std::u16string file_name;  // in \Windows
};

std::vector<HelpPage> HelpContents(const DocumentReader& read);

// A device file's bytes, read through the file API as a program reads them; nullopt when it
// cannot be opened or read whole.
std::optional<std::string> ReadDeviceFile(const std::u16string& path);

}  // namespace programs
