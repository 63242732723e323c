// Placeholder until the task list scrolls: every scroll code leaves the list where it is.
#include "tasks/task_scroll.h"

LRESULT ScrollTaskList(HWND, WPARAM) {
  return 0;
}
