// Title-bar notifications (SHNotificationAdd): icons left of the tray, each named by its
// class identifier and id. A notification that does not go straight to the tray first shows a
// bubble with its title and text.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include <aygshell.h>

namespace shell {

struct Notification {
  CLSID clsid{};
  DWORD id = 0;
  HICON icon = nullptr;  // drawn as given: the program keeps the icon alive
  DWORD flags = 0;
  DWORD duration = 0;   // seconds the bubble shows
  HWND sink = nullptr;  // receives WM_NOTIFY when the icon is tapped
  LPARAM param = 0;
  std::u16string title;
  std::u16string html;

  bool Names(const CLSID& other, DWORD other_id) const {
    return id == other_id && std::memcmp(&clsid, &other, sizeof(CLSID)) == 0;
  }
};

class Notifications {
 public:
  // Adds a notification, or replaces the one with the same class identifier and id in place.
  void Add(const Notification& notification);
  bool Remove(const CLSID& clsid, DWORD id);
  const std::vector<Notification>& all() const { return all_; }
  void Clear() { all_.clear(); }

 private:
  std::vector<Notification> all_;
};

}  // namespace shell
