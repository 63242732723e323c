// The state dump's `dialogs`: every dialog a person sees, with its controls where a script can
// tap them.
#pragma once
#include <nlohmann/json.hpp>

namespace device {

class Device;

// Each shown dialog (a window of the "Dialog" class or one made from a template), top of the
// z-order first: title, screen rect, foreground, and its controls: id, class, text, style,
// visible, screen rect, focus; `checked` for buttons; `items` for list views, each with its
// text and the screen rect of its row, null for a row scrolled out of the list.
nlohmann::json DumpDialogs(Device& device);

}  // namespace device
