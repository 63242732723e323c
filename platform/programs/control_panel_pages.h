// The pages of the device's control panel, as the image lists them in the registry: the
// multi-string "Pages" of the key ControlPanel\cplmain under HKEY_LOCAL_MACHINE, in the order
// the pages are numbered. The applet library and the control-panel program read it at each
// use, so a test can give the device other pages, or none.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace programs {

inline constexpr char16_t kControlPanelKey[] = u"ControlPanel\\cplmain";
inline constexpr char16_t kControlPanelPagesValue[] = u"Pages";

// The page names in order; nullopt when the key or its "Pages" multi-string is missing.
std::optional<std::vector<std::u16string>> ControlPanelPages();

// The name of page `number`, or nullopt when there is no such page.
std::optional<std::u16string> ControlPanelPageName(long long number);

}  // namespace programs
