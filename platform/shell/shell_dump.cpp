// The shell's part of the state dump: tray, notifications, menu bar, boxes and popups shown.
#include <string>

#include "kernel/kernel.h"
#include "kernel/text.h"
#include "shell/shell.h"
#include "wm/wm.h"

namespace shell {

namespace {

using kernel::Utf8;
using nlohmann::json;

json DumpItems(const std::vector<MenuItem>& items) {
  json out = json::array();
  for (const MenuItem& item : items)
    out.push_back({{"id", item.id},
                   {"text", Utf8(item.text)},
                   {"separator", item.separator()},
                   {"checked", item.checked()}});
  return out;
}

template <class T>
json OptionalNumber(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

}  // namespace

json Shell::DumpTray() {
  tray_.DropOrphans();
  kernel::HandleTable& handles = kernel_.handles();
  json out = json::array();
  for (const TrayIcon& icon : tray_.icons()) {
    wm::Window* owner = wm_.Get(icon.owner);
    kernel::Object* image = handles.Find(kernel::ToValue(icon.icon));
    out.push_back({{"id", icon.id},
                   {"owner_title", owner ? Utf8(owner->title) : std::string()},
                   {"tip", Utf8(icon.tip)},
                   {"has_icon", image && image->type == kernel::ObjectType::Icon},
                   {"callback", icon.callback}});
  }
  return out;
}

json Shell::DumpNotifications() const {
  json out = json::array();
  for (const Notification& n : notifications_.all())
    out.push_back({{"id", n.id}, {"title", Utf8(n.title)}});
  return out;
}

json Shell::DumpMenuBar() {
  MenuBar* bar = CurrentMenuBar();
  if (!bar) return nullptr;
  json buttons = json::array();
  json menus = json::object();
  for (const MenuBarButton& button : bar->buttons) {
    buttons.push_back({{"command", button.command},
                       {"text", Utf8(button.text)},
                       {"hidden", button.hidden()},
                       {"pressed", button.pressed()}});
    if (Menu* popup = menus_.Find(button.popup))
      menus[std::to_string(button.command)] = DumpItems(popup->items);
  }
  return json{{"buttons", buttons}, {"menus", menus}};
}

json Shell::DumpMessageBoxes() const {
  json out = json::array();
  for (const auto& box : box_history_)
    out.push_back({{"text", Utf8(box->text)},
                   {"caption", Utf8(box->caption)},
                   {"style", box->style},
                   {"answer", OptionalNumber(box->answer)}});
  return out;
}

json Shell::DumpPopupMenus() const {
  json out = json::array();
  for (const auto& popup : popup_history_)
    out.push_back({{"items", DumpItems(popup->items)}, {"chosen", OptionalNumber(popup->chosen)}});
  return out;
}

}  // namespace shell
