// Placeholder until the task list is painted: nothing is drawn yet.
#include "tasks/task_paint.h"

void PaintTaskList() {}
