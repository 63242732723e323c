// The readable text of a piece of HTML, as the help viewer shows it: tags stripped (a block tag
// such as <p>, <br>, <h2> or <li> starts a new line), runs of blanks and source line breaks
// made one blank, and the entities &amp; &lt; &gt; &quot; &nbsp; and &#N; decoded.
#pragma once
#include <string>
#include <string_view>

namespace programs {

std::u16string TextOfHtml(std::string_view html);

}  // namespace programs
