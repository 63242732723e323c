// How the kernel tells the floors above it what happened (the device settled, a process ended)
// without knowing them: each subsystem adds its hook when it is made and removes it when it
// goes, since a soft reset makes the upper floors anew.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace kernel {

template <typename... Args>
class HookList {
 public:
  using Hook = std::function<void(Args...)>;

  // Returns the id that removes the hook again.
  int Add(Hook hook) {
    hooks_.push_back({++last_id_, std::move(hook)});
    return last_id_;
  }
  void Remove(int id) {
    std::erase_if(hooks_, [id](const Entry& entry) { return entry.id == id; });
  }
  // Runs every hook in the order they were added. A hook may add or remove hooks: one added
  // runs from the next run on, one removed (its subsystem gone) never runs again, not even in
  // this run.
  void Run(Args... args) const {
    std::vector<int> ids;
    for (const Entry& entry : hooks_) ids.push_back(entry.id);
    for (int id : ids) {
      auto it = std::find_if(hooks_.begin(), hooks_.end(),
                             [id](const Entry& entry) { return entry.id == id; });
      if (it == hooks_.end()) continue;
      Hook hook = it->hook;  // the entry may go while the hook runs
      hook(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Hook hook;
  };
  std::vector<Entry> hooks_;
  int last_id_ = 0;
};

}  // namespace kernel
