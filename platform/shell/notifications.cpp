#include "shell/notifications.h"

#include <algorithm>

namespace shell {

void Notifications::Add(const Notification& notification) {
  for (Notification& existing : all_) {
    if (existing.Names(notification.clsid, notification.id)) {
      existing = notification;
      return;
    }
  }
  all_.push_back(notification);
}

bool Notifications::Remove(const CLSID& clsid, DWORD id) {
  auto it = std::find_if(all_.begin(), all_.end(),
                         [&](const Notification& n) { return n.Names(clsid, id); });
  if (it == all_.end()) return false;
  all_.erase(it);
  return true;
}

}  // namespace shell
