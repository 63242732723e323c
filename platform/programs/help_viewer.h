// The help viewer (peghelp.exe): started with "file:NAME.htm#TOPIC", it shows the text of that
// topic of \Windows\NAME.htm. A topic starts at the tag that names it (<a name="TOPIC"> or
// id="TOPIC") and runs to the next tag that names another, or the end of the page.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace programs {

// The bytes of a device file; nullopt when there is none.
using DocumentReader = std::function<std::optional<std::string>(const std::u16string& path)>;

// The topic's text, or nullopt when the page names no such topic.
std::optional<std::u16string> HelpTopicText(std::string_view html, std::string_view topic);

// What the viewer shows for its command line: the topic's text, or one line saying what
// could not be found.
std::u16string HelpViewerText(const std::u16string& command_line, const DocumentReader& read);

}  // namespace programs
